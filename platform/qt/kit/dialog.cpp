/*
 * Runs a kit dialog through its life. Exec, Open and ShowModeless all go through Prepare, which
 * builds the controls from the template, loads the data and calls OnInit; End closes the dialog
 * with a result code. Every way of closing it (OK, Cancel, Escape, the window's close box, QDialog
 * accept and reject) leads into Command, so OnOK and OnCancel decide whether it ends, and open_
 * stops each entry point once End has run. Enter goes through PressEnter: a focused button is
 * pressed; otherwise the field being left gets its focus-out and then the default command runs.
 */
#include "platform/qt/kit/dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "platform/qt/hostedwidgets.h"
#include "platform/qt/kit/runner.h"

namespace vardo::kit {

Dialog::Dialog(Template t, QWidget* parent)
    : QDialog(parent), ControlHost(static_cast<QWidget&>(*this)), template_(std::move(t)) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

Dialog::~Dialog() { KillTimers(); }

int Dialog::Run() { return CurrentModalRunner().RunDialog(*this); }

void Dialog::Prepare() {
  open_ = true;
  // Until End gives another code, the result is Cancel, and that holds when OnInit ends the dialog
  // itself.
  result_ = kIdCancel;
  setWindowTitle(QString::fromStdString(template_.caption));
  BeforeBuild();
  Build(template_);
  Hold();
  AfterBuild();
  UpdateData(false);
  OnInit();
  Release();
}

void Dialog::TakeOwner() {
  QWidget* owner = parentWidget();
  if (!owner) {
    owner = QApplication::activeModalWidget();
    if (!owner) owner = QApplication::activeWindow();
    // The dialog must never become its own parent.
    if (owner == this) owner = nullptr;
    if (owner) setParent(owner, windowFlags() | Qt::Dialog);
  }
  // With an owner, only that window is blocked; without one, the whole application is.
  setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
}

int Dialog::Exec() {
  TakeOwner();
  Prepare();
  // OnInit may already have called End. No window is shown then, and the code End set is returned
  // at once.
  if (open_) QDialog::exec();
  return result_;
}

void Dialog::Open() {
  TakeOwner();
  Prepare();
  if (!open_) return;
  show();
  activateWindow();
  // Runs the event loop at most 20 times while waiting for the window system to make the window
  // active, then returns either way.
  for (int i = 0; i < 20 && !isActiveWindow(); ++i) QApplication::processEvents();
}

void Dialog::ShowModeless() {
  setAttribute(Qt::WA_DeleteOnClose);
  // Open windows of this kind do not keep the program running.
  setAttribute(Qt::WA_QuitOnClose, false);
  modeless_ = true;
  Prepare();
  if (!open_) {
    // A modeless dialog ended during Prepare never gets a close that would fire WA_DeleteOnClose,
    // so it deletes itself here.
    deleteLater();
    return;
  }
  showNormal();
  activateWindow();
}

void Dialog::End(int code) {
  if (!open_) return;
  open_ = false;
  result_ = code;
  KillTimers();
  if (modeless_) {
    // closing_ is set while closeEvent runs Cancel, so End does not call close() again from inside
    // that close.
    if (!closing_) close();
    return;
  }
  QDialog::done(code);
}

bool Dialog::Live() const { return open_ && Built(); }

void Dialog::Command(int id) {
  if (!open_) return;
  if (id == kIdOk) OnOK();
  else if (id == kIdCancel) OnCancel();
  else ControlHost::Command(id);
}

void Dialog::OnOK() {
  if (UpdateData(true)) End(kIdOk);
}

void Dialog::OnCancel() { End(kIdCancel); }

void Dialog::setVisible(bool visible) {
  Hold();
  QDialog::setVisible(visible);
  Release();
}

void Dialog::accept() { Command(kIdOk); }
void Dialog::reject() { Command(kIdCancel); }

ControlHost& Dialog::HostOf(QWidget*) { return *this; }

int Dialog::EnterId(ControlHost& focusHost) const {
  if (focusHost.DefaultId() != kNoId) return focusHost.DefaultId();
  if (DefaultId() != kNoId) return DefaultId();
  return kIdOk;
}

bool Dialog::LeaveFocusedField() {
  if (!open_) return true;  // nothing shown, nothing being left
  QWidget* foco = QApplication::focusWidget();
  if (foco && !isAncestorOf(foco)) foco = nullptr;
  ControlHost& host = HostOf(foco);
  const int id = host.IdOf(foco);
  if (id == kNoId) return true;
  const Kind kind = host.KindOf(id);
  if (kind == Kind::Button) return true;
  if (kind == Kind::Hosted) {
    // A refused cell keeps the focus and what was typed, as a field does.
    if (!ConfirmarEdicion(host.Widget(id))) return false;
  } else {
    host.Notify(id, Event::FocusOut);
  }
  // Also false when the focus-out handler ended the dialog, so callers stop before acting on a
  // closed window.
  return open_;
}

bool Dialog::CommitHostedEdit() {
  if (!open_) return true;
  QWidget* foco = QApplication::focusWidget();
  if (!foco || !isAncestorOf(foco)) return true;
  ControlHost& host = HostOf(foco);
  const int id = host.IdOf(foco);
  if (id != kNoId && host.KindOf(id) == Kind::Hosted && !ConfirmarEdicion(host.Widget(id)))
    return false;
  return open_;
}

void Dialog::PressEnter() {
  if (!open_) return;
  QWidget* foco = QApplication::focusWidget();
  if (foco && !isAncestorOf(foco)) foco = nullptr;
  ControlHost& host = HostOf(foco);
  const int id = host.IdOf(foco);
  if (id != kNoId) {
    const Kind kind = host.KindOf(id);
    // Hosted controls and multi-line edits keep their Enter, unless the
    // control lets it go on to the dialog; a focused push button is pressed.
    if (kind == Kind::Hosted && !foco->property(kIntroAlDialogo).toBool()) return;
    if (kind == Kind::Button) {
      host.Command(id);
      return;
    }
  }
  if (!LeaveFocusedField()) return;
  const int defecto = EnterId(host);
  if (defecto == kNoId) return;
  // The default id is looked up in the focused control's host first, then in the dialog. A
  // disabled target ignores Enter; an id that neither has is still passed to the dialog's Command.
  ControlHost* destino = host.Has(defecto) ? &host : Has(defecto) ? this : nullptr;
  if (destino && !destino->IsEnabled(defecto)) return;
  (destino ? destino : this)->Command(defecto);
}

void Dialog::keyPressEvent(QKeyEvent* e) {
  // The keypad flag is masked out so that the keypad's Enter behaves like Return.
  const auto mods = e->modifiers() & ~Qt::KeypadModifier;
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
    e->accept();
    PressEnter();
    return;
  }
  if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
    e->accept();
    Command(kIdCancel);
    return;
  }
  QDialog::keyPressEvent(e);
}

void Dialog::closeEvent(QCloseEvent* e) {
  if (open_) {
    closing_ = true;
    Command(kIdCancel);
    closing_ = false;
  }
  // When OnCancel does not end the dialog, the close is ignored and the window stays open.
  if (open_) e->ignore();
  else e->accept();
}

}  // namespace vardo::kit
