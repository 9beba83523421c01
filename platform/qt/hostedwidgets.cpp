/*
 * Registers the colour list and the gradient progress bar under their class ids during static
 * initialisation, and implements the edit-commit and Cancel-focus helpers declared beside those
 * ids.
 */
#include "platform/qt/hostedwidgets.h"

#include <QApplication>
#include <QMetaMethod>
#include <QMetaObject>
#include <QWidget>

#include "platform/qt/colorlist.h"
#include "platform/qt/componentregistry.h"
#include "platform/qt/gradientprogress.h"

namespace vardo {

namespace {

const ComponentRegistrar kLista(kClassIdListaColores, "Lista de colores", [](QWidget* padre) {
  return new CListaColores(padre);
});
const ComponentRegistrar kProgreso(kClassIdProgresoGradiente, "Barra de progreso",
                                   [](QWidget* padre) { return new CGradientProgressCtrl(padre); });

}  // namespace

bool ConfirmarEdicion(QWidget* w) {
  if (!w) return true;
  const int i = w->metaObject()->indexOfSlot(kSlotConfirmarEdicion);
  if (i < 0) return true;
  const QMetaMethod m = w->metaObject()->method(i);
  // A slot with another return type is run only for its effect and always counts as accepted. Only
  // a bool slot can refuse.
  if (m.returnMetaType() != QMetaType::fromType<bool>()) {
    m.invoke(w, Qt::DirectConnection);
    return true;
  }
  bool tomada = true;
  m.invoke(w, Qt::DirectConnection, Q_RETURN_ARG(bool, tomada));
  return tomada;
}

bool FocoEnCancelar() {
  const QWidget* foco = QApplication::focusWidget();
  // A focused widget that lacks the property reads as false.
  return foco && foco->property(kPropiedadCancelar).toBool();
}

}  // namespace vardo
