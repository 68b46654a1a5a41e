/*
 * Asks and tells the user through Qt's modal dialogs, each call returning only once its dialog is
 * closed; a cancelled file chooser gives an empty string.
 */
#include "window/FileDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace velmora {

namespace {

// Two semicolons part the entries. The combined one stands first, so that theories of each listed
// format show without choosing a filter.
const char* const kFilters = "Theories (*.txt *.apx *.tgf *.af *.i23);;"
                             "Input notation (*.txt);;APX (*.apx);;TGF (*.tgf);;"
                             "ICCMA'23 (*.af *.i23);;All files (*)";

} // namespace

QString TStandardFileDialogs::OpenFileName(QWidget* parent, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, "Open theory", folder, kFilters);
}

QString TStandardFileDialogs::SaveFileName(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, "Save theory", suggested, kFilters);
}

TCloseAnswer TStandardFileDialogs::AskToSave(QWidget* parent, const QString& fileName) {
    // With no name to put in, the question leaves it out.
    const QString text =
        fileName.isEmpty()
            ? QString("The Input pane has unsaved edits. Save them?")
            : QString("The Input pane has unsaved edits to \"%1\". Save them?").arg(fileName);
    switch (QMessageBox::question(parent, "Velmora", text,
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                  QMessageBox::Save)) {
    case QMessageBox::Save:
        return TCloseAnswer::Save;
    case QMessageBox::Discard:
        return TCloseAnswer::Discard;
    // Escape or closing the box counts as Cancel too, so only an explicit choice can save or
    // discard.
    default:
        return TCloseAnswer::Cancel;
    }
}

void TStandardFileDialogs::ShowError(QWidget* parent, const QString& message) {
    QMessageBox::warning(parent, "Velmora", message);
}

void TStandardFileDialogs::ShowNote(QWidget* parent, const QString& message) {
    QMessageBox::information(parent, "Velmora", message);
}

} // namespace velmora
