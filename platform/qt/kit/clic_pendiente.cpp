#include "platform/qt/kit/clic_pendiente.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

namespace vardo::kit {

namespace {

// Eats the one mouse press still on its way to a widget, then goes.
class TragarPulsacion : public QObject {
 public:
  explicit TragarPulsacion(QWidget* w) : QObject(w) {
    w->installEventFilter(this);
    // The press is delivered before any posted event: past that, nothing.
    QTimer::singleShot(0, this, [this] { deleteLater(); });
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
      return false;
    deleteLater();
    return true;
  }
};

}  // namespace

ClicPendiente::ClicPendiente(Dialog& dialogo, ControlHost& host, int excluido)
    : dialogo_(&dialogo),
      host_(&host),
      superficie_(&host.Surface()),
      destino_(QApplication::focusWidget()),
      pulsado_(QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) {
  if (destino_ && (!dialogo.isAncestorOf(destino_) ||
                   (excluido != kNoId && host.IdOf(destino_) == excluido)))
    destino_ = nullptr;
}

ClicPendiente::~ClicPendiente() {
  // No press, or the user still holds the button: its own release clicks.
  if (!pulsado_ || !destino_ || !dialogo_ || !dialogo_->IsOpen()) return;
  if (QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)) return;
  // The control's host: the given one while it lives, else the window.
  ControlHost* host = superficie_ ? host_ : nullptr;
  int id = host ? host->IdOf(destino_) : kNoId;
  if (id == kNoId) {
    host = dialogo_.data();
    id = host->IdOf(destino_);
  }
  if (id != kNoId && host->KindOf(id) == Kind::Button) {
    new TragarPulsacion(destino_);
    QPointer<Dialog> d = dialogo_;
    QPointer<QWidget> s = &host->Surface();
    QTimer::singleShot(0, d, [d, s, host, id] {
      if (d && s && d->IsOpen() && host->IsEnabled(id)) host->Command(id);
    });
  } else if (QApplication::focusWidget() != destino_) {
    // The box gone, the window is the one the user works in again.
    dialogo_->activateWindow();
    destino_->setFocus(Qt::MouseFocusReason);
  }
}

}  // namespace vardo::kit
