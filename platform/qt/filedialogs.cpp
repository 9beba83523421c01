/*
 * Picks a file to open or save through a runner that can be swapped: ChooseOpenFile and
 * ChooseSaveFile fill a FileDialogRequest and pass it to CurrentFileDialogRunner. That runner is
 * the one set by SetFileDialogRunner or by the innermost ScopedFileDialogRunner, and otherwise a
 * single QtFileDialogRunner made on first use. The Qt runner shows a DialogoArchivo with Spanish
 * labels and returns the first selected path, or an empty string. The scripted runner records each
 * request and answers from a queue, so code that asks for files can run without showing a window.
 */
#include "platform/qt/filedialogs.h"

#include <QFileDialog>
#include <QLineEdit>

#include "platform/qt/frameworktexts.h"
#include "platform/qt/messagerunner.h"

namespace vardo {

namespace {

// Null selects the Qt runner. ScopedFileDialogRunner saves this pointer and restores it, so scopes
// nest.
FileDialogRunner* g_runner = nullptr;

QtFileDialogRunner& QtRunner() {
  static QtFileDialogRunner runner;
  return runner;
}

// The file dialog whose save refuses a typed name with a double quote: the
// dialog would take it for a list of quoted names and save under another
// name, in whatever folder it shows.
class DialogoArchivo : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  void accept() override {
    if (acceptMode() == AcceptSave) {
      // The name box is found by its object name. When it is not found the check is skipped and
      // the dialog accepts as usual.
      const auto* nombre = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (nombre && nombre->text().contains(QLatin1Char('"'))) {
        ShowMessage(this, textos::kNombreConComillas, MsgIcon::Warning);
        return;
      }
    }
    QFileDialog::accept();
  }
};

}  // namespace

QString QtFileDialogRunner::Run(QWidget* parent, const FileDialogRequest& r) {
  DialogoArchivo dialog(parent, r.title, r.initialPath, r.filter);
  dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!r.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(r.defaultSuffix);
  dialog.setOption(QFileDialog::HideNameFilterDetails, r.hideFilterDetails);
  dialog.setLabelText(QFileDialog::Accept, r.save ? QStringLiteral("Guardar")
                                                  : QStringLiteral("Abrir"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre de archivo:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
  // Cancel or closing the window returns an empty QString, the same answer as an empty selection.
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.front();
}

FileDialogRunner& CurrentFileDialogRunner() { return g_runner ? *g_runner : QtRunner(); }

void SetFileDialogRunner(FileDialogRunner* runner) { g_runner = runner; }

QString DocumentFilter(const QString& typeFilter) {
  // The type filter comes first, so the dialog opens on it; "All files" is always offered second.
  return typeFilter + QStringLiteral(";;") + QString::fromUtf8(textos::kTodosLosArchivos);
}

QString ChooseOpenFile(QWidget* parent, const QString& typeFilter) {
  FileDialogRequest r;
  r.save = false;
  r.title = QString::fromUtf8(textos::kTituloAbrir);
  r.filter = DocumentFilter(typeFilter);
  return CurrentFileDialogRunner().Run(parent, r);
}

QString ChooseSaveFile(QWidget* parent, const QString& typeFilter, const QString& suffix,
                       const QString& suggested) {
  FileDialogRequest r;
  r.save = true;
  r.title = QString::fromUtf8(textos::kTituloGuardarComo);
  r.filter = DocumentFilter(typeFilter);
  r.defaultSuffix = suffix;
  r.initialPath = suggested;
  return CurrentFileDialogRunner().Run(parent, r);
}

QString ScriptedFileDialogRunner::Run(QWidget*, const FileDialogRequest& request) {
  log_.push_back(request);
  // Once the queue is used up, every later request is answered like a cancel, and it is still
  // logged.
  if (answers_.empty()) return {};
  QString a = answers_.front();
  answers_.pop_front();
  return a;
}

// Saves the runner in force, which may be another scope's runner, so the destructor puts back
// exactly that runner.
ScopedFileDialogRunner::ScopedFileDialogRunner(FileDialogRunner& runner) : previous_(g_runner) {
  g_runner = &runner;
}

ScopedFileDialogRunner::~ScopedFileDialogRunner() { g_runner = previous_; }

}  // namespace vardo
