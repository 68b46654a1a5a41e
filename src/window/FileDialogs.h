#pragma once
// What the window's file commands ask the user: a file to open, a name to
// save under, whether to save before closing, and what went wrong. The
// window shows the toolkit's dialogs; a test puts its own answers in.

#include <QString>

class QWidget;

namespace velmora {

enum class TCloseAnswer { Save, Discard, Cancel };

class TFileDialogs {
public:
    virtual ~TFileDialogs() = default;

    // The file to open, or empty when the user cancels.
    virtual QString OpenFileName(QWidget* parent, const QString& folder) = 0;
    // The name to save under, starting from `suggested`, or empty.
    virtual QString SaveFileName(QWidget* parent, const QString& suggested) = 0;
    // Asked when the window closes, or a file is to replace the Input pane,
    // with unsaved edits in the pane.
    virtual TCloseAnswer AskToSave(QWidget* parent, const QString& fileName) = 0;
    virtual void ShowError(QWidget* parent, const QString& message) = 0;
    // Something the user should know about a save that went through.
    virtual void ShowNote(QWidget* parent, const QString& message) = 0;
};

// The toolkit's file dialogs and message boxes.
class TStandardFileDialogs final : public TFileDialogs {
public:
    QString OpenFileName(QWidget* parent, const QString& folder) override;
    QString SaveFileName(QWidget* parent, const QString& suggested) override;
    TCloseAnswer AskToSave(QWidget* parent, const QString& fileName) override;
    void ShowError(QWidget* parent, const QString& message) override;
    void ShowNote(QWidget* parent, const QString& message) override;
};

} // namespace velmora
