// A mouse click whose press makes a window show a message box: the user lets
// the button go while the real box is up (the window behind is blocked and
// never sees the release), then clicks the box's button `respuesta`.
#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "tests/comun/kit_prueba.h"
#include "tests/comun/lineas_legibles.h"

namespace vardo::prueba {

// The texts of the boxes seen, in order, read through (Seguido).
inline std::vector<std::string> ClicConPregunta(QWidget* w, const char* respuesta) {
  QWindow* ventana = w->window()->windowHandle();
  const QPoint p = w->mapTo(w->window(), w->rect().center());
  std::vector<std::string> vistas;
  std::function<void()> responder = [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caja) return;
    vistas.push_back(Seguido(caja->text()));
    QTest::mouseRelease(ventana, Qt::LeftButton, Qt::NoModifier, p);
    for (QAbstractButton* b : caja->buttons())
      if (b->text() == QString::fromUtf8(respuesta)) {
        // A second box would be answered the same way.
        QTimer::singleShot(0, caja, responder);
        ClickAt(b);
        return;
      }
    ADD_FAILURE() << "no button " << respuesta;
    caja->reject();
  };
  QTimer::singleShot(0, responder);
  QTest::mousePress(ventana, Qt::LeftButton, Qt::NoModifier, p);
  QApplication::processEvents();
  if (QGuiApplication::mouseButtons() != Qt::NoButton)  // no box came: the usual release
    QTest::mouseRelease(ventana, Qt::LeftButton, Qt::NoModifier, p);
  QApplication::processEvents();
  return vistas;
}

}  // namespace vardo::prueba
