// The click whose press made a window ask something.
//
// A mouse press on a control takes the focus from the field being left
// before the press reaches that control. A message or question shown then
// (by the field's focus-out) opens its box in between, and the box takes the
// release: the press alone would leave a button down and unclicked. Made
// before the box, a ClicPendiente notes the control pressed; when it goes,
// once the release went to the box, it completes the click: a button acts,
// a field keeps the focus.
#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/qt/kit/dialog.h"

namespace vardo::kit {

class ClicPendiente {
 public:
  // `dialogo`: the window; `host`: where its controls are, besides the
  // window's own (a sheet's page); `excluido`: a control of the host whose
  // press is never completed (the field being left).
  ClicPendiente(Dialog& dialogo, ControlHost& host, int excluido = kNoId);
  ClicPendiente(const ClicPendiente&) = delete;
  ClicPendiente& operator=(const ClicPendiente&) = delete;
  ~ClicPendiente();

 private:
  QPointer<Dialog> dialogo_;
  ControlHost* host_;
  QPointer<QWidget> superficie_;  // the host's widget, while it lives
  QPointer<QWidget> destino_;
  bool pulsado_;
};

}  // namespace vardo::kit
