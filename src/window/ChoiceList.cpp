/*
 * Maps the flat rows of two lists onto a shown run and makes each row's text when a view asks for
 * it. TChoiceIndex::Of counts the options of the arguments once into running totals, and At turns
 * a position into an extension or, by binary search in those totals, into an argument's option.
 * The choice model puts a fixed row before these positions, so its rows run one ahead of the
 * index. The index is read against the run's arguments, so a run and its index must be set
 * together and belong to each other. The search model needs no index, because an argument takes
 * two rows and plain arithmetic finds it.
 */
#include "window/ChoiceList.h"

#include <algorithm>
#include <utility>

#include <QItemSelectionModel>

#include "drawing/NodeText.h"
#include "model/Labeling.h"
#include "model/ThreeValued.h"
#include "window/ShownRun.h"

namespace velmora {

namespace {

// A row shows this many bytes of a labeling at most.
constexpr std::size_t kShownBytes = 200;

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Appends the names of `names` while the text has room; false once it is
// full.
bool AppendNames(const NameSet& names, std::string& text, std::size_t most) {
    for (const TArg* arg : names) {
        // Names go in whole or not at all: with room for 10 bytes and 8 written, a 3-byte name is
        // refused and the text stays at 8.
        if (text.size() + arg->Name.size() > most)
            return false;
        text += arg->Name;
    }
    return true;
}

// `text`, cut short, with "..." after it; never inside a UTF-8 sequence.
std::string WithEllipsis(std::string text) {
    // Trailing continuation bytes go first, then the lead byte they belonged to, so a sequence cut
    // in half leaves no broken bytes. A complete last character beyond ASCII goes too: "a"
    // followed by the bytes C3 A9 ends as "a...".
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80) != 0)
        text.pop_back();
    return text + "...";
}

} // namespace

QString ListedName(const std::string& name) {
    return Text(ShownName(name, kListedNameChars));
}

std::string ShortDisplayText(const TProofLabeling& labeling, std::size_t most) {
    // Whole when it fits, as the panes write it.
    std::size_t size = 2;
    // The count starts at 2 for a pair of brackets and stops once it passes the limit, so a huge
    // labeling is not walked to its end just to learn that it is too long.
    for (const NameSet* names : {&labeling.InSet, &labeling.OutSet})
        for (auto at = names->begin(); at != names->end() && size <= most; ++at)
            size += (*at)->Name.size();
    if (size <= most)
        return labeling.DisplayText();
    std::string text;
    // The OUT part is begun only when every IN name fitted. The second result can be ignored, for
    // the ellipsis follows either way. The bracket and the dots come on top of the limit, so the
    // text can end a few bytes over it.
    if (AppendNames(labeling.InSet, text, most) && !labeling.OutSet.Empty()) {
        text += '(';
        AppendNames(labeling.OutSet, text, most);
    }
    return WithEllipsis(std::move(text));
}

std::string ChoiceText(const TTheory& theory, const TChoiceIndex::TChoice& choice) {
    // A Labelling carries no labeling pointer, so it must not reach the dereference here; its
    // arguments come from Extension below.
    if (choice.Kind != TChoiceKind::Labelling)
        return ShortDisplayText(*choice.Labeling, kShownBytes);
    // The three-valued line, cut as a display text is.
    std::string text;
    if (TThreeValuedLines(theory).AppendText(*choice.Extension, text, kShownBytes) &&
        text.size() <= kShownBytes)
        return text;
    // This cut may fall inside a UTF-8 sequence; WithEllipsis then removes the broken end.
    text.resize(std::min(text.size(), kShownBytes));
    return WithEllipsis(std::move(text));
}

TChoiceIndex TChoiceIndex::Of(const TShownRun& run) {
    TChoiceIndex index;
    index.Extensions = ExtensionChoices(run.Outcome);
    // The totals begin with the single 0 that the member starts with. Arguments with 2, 0 and 3
    // options give 0, 2, 2, 5, and the last entry is the number of all options.
    index.OptionStarts.reserve(run.Theory->Args.Count() + 1);
    for (const TArg* arg : run.Theory->Args)
        index.OptionStarts.push_back(index.OptionStarts.back() + arg->Options.size());
    return index;
}

TChoiceIndex::TChoice TChoiceIndex::At(const TShownRun& run, std::size_t at) const {
    if (at < Extensions.size()) {
        const TExtensionChoice& extension = Extensions[at];
        return {extension.Kind,      extension.Number,   0, 0, extension.Labeling,
                extension.Semantics, extension.Extension};
    }
    // Expects a position below Count(); at Count() itself the search would land one past the last
    // argument.
    const std::uint64_t option = at - Extensions.size();
    // The last argument whose options start at or before it.
    const auto after = std::upper_bound(OptionStarts.begin(), OptionStarts.end(), option);
    // With starts 0, 2, 2, 5, option 2 finds the entry 5 at place 3 and so argument 2, position 0.
    // Argument 1, which has no options, is passed over because upper_bound skips equal starts.
    const auto arg = static_cast<std::uint32_t>(after - OptionStarts.begin() - 1);
    const auto position = static_cast<std::size_t>(option - OptionStarts[arg]);
    const TArg& owner = *run.Theory->Args[arg];
    const TOptionPlace place = PlaceOfOption(owner, position);
    return {place.Proof ? TChoiceKind::Proof : TChoiceKind::Refutation, place.Number, arg, position,
            owner.Options[position].get()};
}

std::optional<std::size_t> TChoiceIndex::OfExtension(TChoiceKind kind, std::size_t number) const {
    for (std::size_t i = 0; i < Extensions.size(); ++i)
        if (Extensions[i].Kind == kind && Extensions[i].Number == number)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> TChoiceIndex::OfOption(std::uint32_t arg, std::size_t option) const {
    // The argument is widened before 1 is added, so the largest id cannot wrap to 0. An option at
    // or past the next argument's start is refused, as it would name an option of another
    // argument.
    if (std::size_t{arg} + 1 >= OptionStarts.size() ||
        OptionStarts[arg] + option >= OptionStarts[arg + 1])
        return std::nullopt;
    return Extensions.size() + OptionStarts[arg] + option;
}

void TChoiceModel::SetRun(std::shared_ptr<const TShownRun> run,
                          std::shared_ptr<const TChoiceIndex> index) {
    beginResetModel();
    Run = std::move(run);
    // Without a run the index is dropped as well, so the other methods test Positions alone before
    // they read Run.
    Positions = Run ? std::move(index) : nullptr;
    endResetModel();
}

int TChoiceModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // The extra row is there even without a run, so the list is not empty then. Qt counts rows in
    // int, hence the cap.
    const std::size_t choices = Positions ? Positions->Count() : 0;
    return static_cast<int>(std::min<std::size_t>(choices + 1, INT_MAX));
}

std::optional<TChoiceIndex::TChoice> TChoiceModel::ChoiceOfRow(int row) const {
    if (!Positions || row <= 0 || static_cast<std::size_t>(row) > Positions->Count())
        return std::nullopt;
    return Positions->At(*Run, static_cast<std::size_t>(row) - 1);
}

QString TChoiceModel::Title(int row) const {
    const std::optional<TChoiceIndex::TChoice> choice = ChoiceOfRow(row);
    if (!choice)
        return {};
    if (choice->Kind == TChoiceKind::Labelling)
        return Text(LabellingTitle(choice->Semantics, choice->Number));
    // At leaves Arg at 0 for extensions, so adding a name to their titles would wrongly give that
    // of the first argument.
    const bool option = choice->Labeling != nullptr && (choice->Kind == TChoiceKind::Proof ||
                                                        choice->Kind == TChoiceKind::Refutation);
    // An option's title ends with its argument's name, cut as the lists cut it.
    return Text(ChoiceTitle(choice->Kind, choice->Number)) +
           (option ? ListedName(Run->Theory->Args[choice->Arg]->Name) : QString());
}

QVariant TChoiceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    if (index.row() == 0)
        return QStringLiteral("No colouring");
    const std::optional<TChoiceIndex::TChoice> choice = ChoiceOfRow(index.row());
    if (!choice)
        return {};
    return Title(index.row()) + ": " + Text(ChoiceText(*Run->Theory, *choice));
}

TChoiceList::TChoiceList(QWidget* parent) : QListView(parent), Rows(new TChoiceModel(this)) {
    setModel(Rows);
    // One line a row, cut with an ellipsis, and every row as tall as the
    // first: the view lays out no more rows than it shows.
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Must come after setModel, which gives the view the selection model connected to here.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                emit currentRowChanged(current.isValid() ? current.row() : -1);
            });
    // A selection model drops its current row silently when its model is reset, so the change to
    // no row is told from here.
    connect(Rows, &QAbstractItemModel::modelReset, this, [this] { emit currentRowChanged(-1); });
}

void TChoiceList::setCurrentRow(int row) {
    if (row < 0 || row >= count()) {
        // Rows past the end clear the list just as -1 does. Clearing the current index leaves the
        // selection as it was, so that is cleared separately.
        selectionModel()->clearCurrentIndex();
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = Rows->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QString TChoiceList::RowText(int row) const {
    return Rows->data(Rows->index(row), Qt::DisplayRole).toString();
}

QString SearchTitle(TSearchKind kind, const std::string& name) {
    return QString(kind == TSearchKind::Proof ? "Proof search of %1" : "Refutation search of %1")
        .arg(ListedName(name));
}

void TSearchModel::SetRun(std::shared_ptr<const TShownRun> run) {
    beginResetModel();
    Run = std::move(run);
    endResetModel();
}

int TSearchModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    const std::size_t args = Run ? Run->Theory->Args.Count() : 0;
    return static_cast<int>(std::min<std::size_t>(args * 2 + 1, INT_MAX));
}

int TSearchModel::RowOf(std::uint32_t arg, TSearchKind kind) {
    // Argument 2 has its proof search in row 5 and its refutation search in row 6. SearchOfRow
    // undoes this, so the two must change together.
    return static_cast<int>(std::min<std::size_t>(
        std::size_t{arg} * 2 + (kind == TSearchKind::Proof ? 1 : 2), INT_MAX));
}

std::optional<TSearchModel::TSearch> TSearchModel::SearchOfRow(int row) const {
    if (!Run || row <= 0 || row >= rowCount())
        return std::nullopt;
    // Row 5 gives (5 - 1) / 2 = 2 with remainder 0, the proof search of argument 2; row 6 gives 2
    // with remainder 1, its refutation search.
    return TSearch{static_cast<std::uint32_t>((row - 1) / 2),
                   (row - 1) % 2 == 0 ? TSearchKind::Proof : TSearchKind::Refutation};
}

QVariant TSearchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    if (index.row() == 0)
        return QStringLiteral("Pick an argument's search");
    const std::optional<TSearch> search = SearchOfRow(index.row());
    if (!search)
        return {};
    return SearchTitle(search->Kind, Run->Theory->Args[search->Arg]->Name);
}

} // namespace velmora
