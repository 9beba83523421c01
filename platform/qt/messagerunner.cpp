/*
 * Sends every message box and question through the current runner: an installed one, or else a
 * QtMessageRunner built on first use. BuildMessageBox turns a request into a laid-out QMessageBox
 * and wraps its plain text to the width the box allows. QtMessageRunner::Run shows that box
 * modally and maps the clicked button back to an Answer. The stderr and scripted runners answer
 * without a screen, and ScopedMessageRunner swaps the global pointer for one scope.
 */
#include "platform/qt/messagerunner.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "platform/qt/textwrap.h"

namespace vardo {

namespace {
// Not owned; null means the QMessageBox runner is used.
MessageRunner* g_runner = nullptr;

QtMessageRunner& QtRunner() {
  static QtMessageRunner runner;
  return runner;
}

}  // namespace

MessageRunner& CurrentMessageRunner() { return g_runner ? *g_runner : QtRunner(); }

void SetMessageRunner(MessageRunner* runner) { g_runner = runner; }

Answer ShowMessage(QWidget* parent, const std::string& text, MsgIcon icon,
                   const std::string& caption) {
  // Aggregate order is caption, text, buttons, icon, so the caption goes first here.
  return CurrentMessageRunner().Run(parent, MessageRequest{caption, text, MsgButtons::Ok, icon});
}

Answer AskYesNo(QWidget* parent, const std::string& text, const std::string& caption,
                MsgIcon icon) {
  return CurrentMessageRunner().Run(parent, MessageRequest{caption, text, MsgButtons::YesNo, icon});
}

std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* parent, const MessageRequest& r,
                                             MessageBoxButtons* botones) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setWindowTitle(r.caption.empty() ? QApplication::applicationName()
                                        : QString::fromStdString(r.caption));
  switch (r.icon) {
    case MsgIcon::None: box->setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box->setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box->setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box->setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box->setIcon(QMessageBox::Question); break;
  }
  MessageBoxButtons b;
  switch (r.buttons) {
    case MsgButtons::Ok:
      b.ok = box->addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
      // With only one button, Escape closes the box as Ok.
      box->setEscapeButton(b.ok);
      break;
    case MsgButtons::OkCancel:
      b.ok = box->addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
      b.cancel = box->addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
      break;
    case MsgButtons::YesNo:
      b.yes = box->addButton(QString::fromUtf8("Sí"), QMessageBox::YesRole);
      b.no = box->addButton(QStringLiteral("No"), QMessageBox::NoRole);
      box->setEscapeButton(b.no);
      break;
    case MsgButtons::YesNoCancel:
      b.yes = box->addButton(QString::fromUtf8("Sí"), QMessageBox::YesRole);
      b.no = box->addButton(QStringLiteral("No"), QMessageBox::NoRole);
      b.cancel = box->addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
      break;
  }
  // Ok is the default when the request has it, otherwise Yes; every button set has one of the two.
  box->setDefaultButton(qobject_cast<QPushButton*>(b.ok ? b.ok : b.yes));
  if (botones) *botones = b;

  // File names and typed values appear in the texts: never read as markup.
  box->setTextFormat(Qt::PlainText);
  const QString texto = Partible(QString::fromStdString(r.text));
  box->setText(texto);
  // Found by QMessageBox's own label name; if it is missing, the text is left as set above and the
  // box wraps it itself.
  auto* etiqueta = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (etiqueta) {
    // The box would wrap a long line itself: at its left margin, losing an
    // indent, and wherever it likes, leaving a number or a last word alone.
    // The lines are broken here instead, to the width the box allows before
    // it wraps (half the screen, at most 500 pixels, for the whole box), so
    // that the box has nothing left to wrap.
    box->layout()->activate();
    // The box's width beyond its label. For example, a 420-pixel box with a 300-pixel label gives
    // 120; on a 1920-pixel screen the limit is min(960, 500) = 500, so lines get 380 pixels, and
    // never fewer than 100.
    const int resto = box->width() - etiqueta->width();
    const int limite = std::min(box->screen()->availableGeometry().width() / 2, 500);
    // Each line is measured by the label itself, tabs as it expands them.
    const QString envuelto = EnvolverConSangria(texto, std::max(limite - resto, 100),
                                                [etiqueta](const QString& linea) {
                                                  // Measuring overwrites the label's text; the setText
                                                  // with the wrapped text below puts the right text
                                                  // back.
                                                  etiqueta->setText(linea);
                                                  return etiqueta->sizeHint().width();
                                                });
    box->setText(envuelto);
  }
  return box;
}

Answer QtMessageRunner::Run(QWidget* parent, const MessageRequest& r) {
  MessageBoxButtons b;
  const std::unique_ptr<QMessageBox> box = BuildMessageBox(parent, r, &b);
  box->exec();
  // Null when the box was closed without a button; the checks of c keep a null c from matching a
  // button the request lacks.
  QAbstractButton* c = box->clickedButton();
  if (c && c == b.yes) return Answer::Yes;
  if (c && c == b.no) return Answer::No;
  if (c && c == b.ok) return Answer::Ok;
  // With no recognised click, Cancel if the box has one, No for Yes/No, else Ok.
  if (b.cancel) return Answer::Cancel;
  return r.buttons == MsgButtons::YesNo ? Answer::No : Answer::Ok;
}

Answer StderrMessageRunner::Run(QWidget*, const MessageRequest& r) {
  // Caption and icon are dropped; only the text is written.
  std::fprintf(stderr, "%s\n", r.text.c_str());
  std::fflush(stderr);
  switch (r.buttons) {
    case MsgButtons::Ok: return Answer::Ok;
    case MsgButtons::OkCancel: return Answer::Cancel;
    case MsgButtons::YesNo: return Answer::No;
    case MsgButtons::YesNoCancel: return Answer::Cancel;
  }
  // Reached only by a value outside the four enumerators.
  return Answer::Ok;
}

Answer ScriptedMessageRunner::Run(QWidget*, const MessageRequest& request) {
  log_.push_back(request);
  // Scripted answers are used in the order they were given, whatever buttons the request has.
  if (!script_.empty()) {
    Answer a = script_.front();
    script_.pop_front();
    return a;
  }
  return (request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel)
             ? Answer::Yes
             : Answer::Ok;
}

// previous_ may be null, so restoring it returns to the QMessageBox runner.
ScopedMessageRunner::ScopedMessageRunner(MessageRunner& runner) : previous_(g_runner) {
  g_runner = &runner;
}

// Nested scopes must end in reverse order, or an outer restore brings back a runner that an inner
// scope had replaced.
ScopedMessageRunner::~ScopedMessageRunner() { g_runner = previous_; }

}  // namespace vardo
