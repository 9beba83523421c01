#include "platform/qt/filedialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/qt/frameworktexts.h"
#include "platform/qt/messagerunner.h"
#include "tests/comun/kit_prueba.h"

namespace vardo {
namespace {

// Random names typed into the real save dialog, as a user types them: a
// name with a double quote is refused with its message and the dialog stays
// open; any other is taken literally, in the folder the dialog shows.
TEST(QtFileDialogRunner, ElNombreTecleadoSeTomaTalCualOSeRehusaSiLlevaComillas) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ScriptedMessageRunner mensajes;
  ScopedMessageRunner usar(mensajes);
  const char* const piezas[] = {"a", "Z", "ñ", "€", "'", "\"", " ", "-", "1"};
  for (unsigned semilla = 1; semilla <= 8; ++semilla) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    std::mt19937 azar(semilla);
    // A first character that no dialog treats apart (a space, a tilde).
    std::string nombre = "x";
    const int n = 1 + static_cast<int>(azar() % 12);
    for (int i = 0; i < n; ++i) nombre += piezas[azar() % std::size(piezas)];
    if (semilla == 1) nombre = "añ€ 'q\" x";
    nombre += ".vdo";
    const bool comillas = nombre.find('"') != std::string::npos;
    mensajes.Clear();
    bool abierto = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      auto* campo = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(campo, nullptr);
      campo->selectAll();
      prueba::TypeKeys(campo, nombre);
      QTest::keyClick(campo, Qt::Key_Return);
      abierto = d->isVisible();
      if (abierto) d->reject();
    });
    FileDialogRequest r;
    r.save = true;
    r.title = QString::fromUtf8(textos::kTituloGuardarComo);
    r.filter = DocumentFilter(QStringLiteral("Archivos de Calorama (*.vdo)"));
    r.defaultSuffix = QStringLiteral("vdo");
    r.initialPath = dir.path() + QStringLiteral("/");
    QtFileDialogRunner real;
    const QString elegido = real.Run(nullptr, r);
    if (comillas) {
      EXPECT_TRUE(abierto) << nombre;
      EXPECT_TRUE(elegido.isEmpty()) << elegido.toStdString();
      ASSERT_EQ(mensajes.Log().size(), 1u);
      EXPECT_EQ(mensajes.Log()[0].text, textos::kNombreConComillas);
    } else {
      EXPECT_FALSE(abierto) << nombre;
      EXPECT_EQ(elegido, QDir(dir.path()).filePath(QString::fromStdString(nombre)));
      EXPECT_TRUE(mensajes.Log().empty());
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
  }
}

}  // namespace
}  // namespace vardo
