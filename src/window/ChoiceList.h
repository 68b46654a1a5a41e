#pragma once
// The graph window's lists over a shown run, each row's text made only when
// the row is shown, so that a run of a million arguments lists them all
// without the window's thread building a million texts: what can colour the
// graph (no colouring, the extensions in the Extensions pane's order, then
// every option of every argument), and the searches that can be stepped
// through. A long labeling shows cut to one line with an ellipsis.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QListView>

#include "dialectic/Trace.h"
#include "drawing/ColourChoices.h"

namespace velmora {

class TProofLabeling;
class TTheory;
struct TShownRun;

// A name as the graph window's lists and lines write it: whole up to
// kListedNameChars characters, else cut with an ellipsis, so that a name of
// megabytes costs no more to show than a short one.
inline constexpr std::size_t kListedNameChars = 100;
QString ListedName(const std::string& name);

// The display text of `labeling`, cut after about `most` bytes with "...":
// the text of a labeling of a million names is never made whole.
std::string ShortDisplayText(const TProofLabeling& labeling, std::size_t most);

// Where every choice stands: the extensions, then the options of each
// argument, counted once. Made off the window's thread, for a theory of a
// million arguments takes a while to go through.
struct TChoiceIndex {
    std::vector<TExtensionChoice> Extensions;
    // OptionStarts[i]: how many options the arguments before argument i
    // have; one more entry than arguments.
    std::vector<std::uint64_t> OptionStarts{0};

    static TChoiceIndex Of(const TShownRun& run);
    std::size_t Count() const { return Extensions.size() + OptionStarts.back(); }
    // The choice at `at` (from 0): its kind, number, argument and option
    // for options, and its labeling.
    struct TChoice {
        TChoiceKind Kind = TChoiceKind::Grounded;
        std::size_t Number = 1;
        std::uint32_t Arg = 0;
        std::size_t Option = 0;
        const TProofLabeling* Labeling = nullptr;    // none for a Labelling
        TSemantics Semantics = TSemantics::Grounded; // for a Labelling
        const TExtension* Extension = nullptr;       // a Labelling's IN arguments
    };
    TChoice At(const TShownRun& run, std::size_t at) const;
    std::optional<std::size_t> OfExtension(TChoiceKind kind, std::size_t number) const;
    std::optional<std::size_t> OfOption(std::uint32_t arg, std::size_t option) const;
};

// What a row shows after its title: the display text, or for a labelling
// its three-valued line, cut to about a line.
std::string ChoiceText(const TTheory& theory, const TChoiceIndex::TChoice& choice);

// Row 0 colours nothing; row i + 1 is choice i of the index.
class TChoiceModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;
    void SetRun(std::shared_ptr<const TShownRun> run, std::shared_ptr<const TChoiceIndex> index);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The choice of a row, none for row 0 or past the end.
    std::optional<TChoiceIndex::TChoice> ChoiceOfRow(int row) const;
    QString Title(int row) const;
    const TChoiceIndex* Index() const { return Positions.get(); }

private:
    std::shared_ptr<const TShownRun> Run;
    std::shared_ptr<const TChoiceIndex> Positions;
};

// The list of choices, with the row calls of a list widget.
class TChoiceList final : public QListView {
    Q_OBJECT

public:
    explicit TChoiceList(QWidget* parent);
    TChoiceModel& Model() { return *Rows; }
    int count() const { return Rows->rowCount(); }
    int currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    // -1 selects none; neither scrolls nor tells when the row is current.
    void setCurrentRow(int row);
    QString RowText(int row) const;

signals:
    void currentRowChanged(int row);

private:
    TChoiceModel* Rows;
};

// Row 0 asks to pick; row 2i + 1 is argument i's proof search, 2i + 2 its
// refutation search.
class TSearchModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;
    void SetRun(std::shared_ptr<const TShownRun> run);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    static int RowOf(std::uint32_t arg, TSearchKind kind);
    // The search of a row, none for row 0.
    struct TSearch {
        std::uint32_t Arg = 0;
        TSearchKind Kind = TSearchKind::Proof;
    };
    std::optional<TSearch> SearchOfRow(int row) const;

private:
    std::shared_ptr<const TShownRun> Run;
};

// "Proof search of a".
QString SearchTitle(TSearchKind kind, const std::string& name);

} // namespace velmora
