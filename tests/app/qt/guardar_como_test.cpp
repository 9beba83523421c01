// "Guardar como" in the real save dialog, typed into as a user types: a name
// with a double quote is refused before anything is written, a name that is
// a symbolic link to a file not there yet writes that file, and the
// autosave's question never comes over the save dialog it opened.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "app/core/document/autoguardado.h"
#include "app/core/document/ids_comandos.h"
#include "fixture.h"
#include "platform/qt/frameworktexts.h"
#include "platform/qt/timer.h"

namespace vardo::prueba {
namespace {

class GuardarComo : public AppFixture {
 protected:
  // The real file dialogs in place of the scripted ones.
  void DialogosReales() { reales_ = std::make_unique<ScopedFileDialogRunner>(real_); }

  // The file dialogs open, the uppermost last.
  static std::vector<QFileDialog*> Abiertos() {
    std::vector<QFileDialog*> v;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) v.push_back(d);
    return v;
  }
  static QFileDialog* Dialogo() {
    return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  }
  // The user types a name into the dialog's name field and presses Enter,
  // or clicks "Guardar".
  static void Teclear(QFileDialog* d, const QString& nombre, bool boton = false) {
    auto* campo = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(campo, nullptr);
    // The dialog is the active window, its name field has the focus.
    d->activateWindow();
    QCoreApplication::processEvents();
    campo->setFocus();
    campo->selectAll();
    TypeKeys(campo, nombre.toStdString());
    if (!boton) {
      QTest::keyClick(campo, Qt::Key_Return);
      return;
    }
    auto* botones = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(botones, nullptr);
    QPushButton* guardar = botones->button(QDialogButtonBox::Save)
                               ? botones->button(QDialogButtonBox::Save)
                               : botones->button(QDialogButtonBox::Open);
    ASSERT_NE(guardar, nullptr);
    ClickAt(guardar);
  }
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> v;
    for (const auto& r : runner_.Log()) v.push_back(r.text);
    return v;
  }
  QStringList Contenido(const QString& carpeta) const {
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                                       QDir::Hidden,
                                   QDir::Name);
  }

  QtFileDialogRunner real_;
  std::unique_ptr<ScopedFileDialogRunner> reales_;
};

TEST_F(GuardarComo, UnNombreConComillasSeRehusaSinEscribirNada) {
  // The document alone in its folder, which the dialog shows.
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("docs")));
  const QString carpeta = Ruta("docs");
  const QString ruta = carpeta + QStringLiteral("/cuatro_corrientes.vdo");
  ASSERT_TRUE(QFile::copy(Ejemplo("cuatro_corrientes.vdo"), ruta));
  QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_EQ(Iniciar({ruta}), -1);
  DialogosReales();
  const QStringList antes = Contenido(carpeta);
  const QString conComillas = QString::fromUtf8("añ€ 'q\" x.vdo");
  const QString bueno = QString::fromUtf8("añ€ 'q x.vdo");
  struct Visto {
    bool abierto = false;
    QStringList contenido;
    std::vector<std::string> mensajes;
  } visto;
  QTimer::singleShot(0, [&] {
    QPointer<QFileDialog> d = Dialogo();
    ASSERT_FALSE(d.isNull());
    ASSERT_EQ(d->windowTitle(), QStringLiteral("Guardar como"));
    Teclear(d, conComillas);
    Procesar();
    visto.abierto = !d.isNull() && d->isVisible();
    visto.contenido = Contenido(carpeta);
    visto.mensajes = Mensajes();
    if (visto.abierto) {
      // The dialog as the user sees it, and the box that refused the name.
      const std::string png = std::string(::testing::TempDir()) + "guardar_como_comillas";
      d->grab().save(QString::fromStdString(png + ".png"));
      BuildMessageBox(d, {{}, textos::kNombreConComillas, MsgButtons::Ok, MsgIcon::Warning})
          ->grab()
          .save(QString::fromStdString(png + "_mensaje.png"));
    }
    // The user mends the name and saves.
    if (visto.abierto) Teclear(d, bueno);
    else if (QFileDialog* otro = Dialogo()) otro->reject();
  });
  ASSERT_TRUE(Ejecutar(cmd::kGuardarComo));
  EXPECT_TRUE(visto.abierto);
  EXPECT_EQ(visto.contenido, antes);
  EXPECT_EQ(visto.mensajes, std::vector<std::string>{textos::kNombreConComillas});
  // Saved under the mended name, in the folder shown, and nowhere else.
  QStringList despues = antes;
  despues << bueno;
  despues.sort();
  EXPECT_EQ(Contenido(carpeta), despues);
  EXPECT_EQ(QString::fromStdString(Doc()->GetPathName()), Ruta("docs/añ€ 'q x.vdo"));
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_NE(app_->AbrirDocumento(Ruta("docs/añ€ 'q x.vdo")), nullptr);
}

// The name typed is a link whose file is not there: the file is written and
// the link stays, as for a link whose file is there.
TEST_F(GuardarComo, EnUnEnlaceRotoSeEscribeSuArchivo) {
  const QString ruta = CopiaEjemplo("cuatro_corrientes.vdo");
  ASSERT_EQ(Iniciar({ruta}), -1);
  DialogosReales();
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("destino")));
  // The bytes the document writes, saved where it is.
  ASSERT_TRUE(Ejecutar(cmd::kGuardar));
  QFile original(ruta);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray bytes = original.readAll();
  struct Caso {
    const char* enlace;
    QString objetivo;  // as the link names it
    QString archivo;   // the file it names
  } casos[] = {
      {"relativo.vdo", QStringLiteral("destino/r.vdo"), Ruta("destino/r.vdo")},
      {"absoluto.vdo", Ruta("destino/a.vdo"), Ruta("destino/a.vdo")},
      {"cadena.vdo", QStringLiteral("relativo.vdo"), Ruta("destino/r.vdo")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.enlace);
    QFile::remove(c.archivo);
    const QString enlace = Ruta(c.enlace);
    ASSERT_TRUE(QFile::link(c.objetivo, enlace));
    ASSERT_FALSE(QFileInfo::exists(enlace));
    runner_.Clear();
    QTimer::singleShot(0, [&] {
      // Should the dialog ask whether to replace the name, the user says Yes.
      QTimer::singleShot(0, [&] {
        if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
          caja->button(QMessageBox::Yes)->click();
      });
      if (QFileDialog* d = Dialogo()) Teclear(d, QString::fromUtf8(c.enlace), true);
      if (QFileDialog* d = Dialogo()) d->reject();
    });
    ASSERT_TRUE(Ejecutar(cmd::kGuardarComo));
    EXPECT_TRUE(Mensajes().empty());
    const QFileInfo info(enlace);
    EXPECT_TRUE(info.isSymLink());
    EXPECT_EQ(info.symLinkTarget(), QDir(dir_.path()).absoluteFilePath(c.objetivo));
    QFile escrito(c.archivo);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_EQ(escrito.readAll(), bytes);
    EXPECT_EQ(QString::fromStdString(Doc()->GetPathName()), enlace);
    EXPECT_FALSE(Doc()->IsModified());
  }
}

// A new document, autosave on: Yes to its question opens "Guardar como";
// left open past the next intervals, no question and no second dialog come
// over it. Once it is closed, the next interval asks again.
TEST_F(GuardarComo, LaAutograbacionNoPreguntaSobreSuGuardarComo) {
  ASSERT_EQ(Iniciar(), -1);
  ASSERT_TRUE(Doc()->GetPathName().empty());
  Marco().PrimeraActivacion();
  DialogosReales();
  // Every question is answered Yes (the message runner's answer when none
  // is scripted).
  runner_.Clear();
  std::size_t dialogos = 0;
  std::vector<std::string> preguntas;
  // The interval: the question, Yes, and the save posted.
  ManualClock::Advance(kIntervaloDefectoMs);
  QTimer::singleShot(0, [&] {
    // In the first "Guardar como": two more intervals pass.
    ManualClock::Advance(kIntervaloDefectoMs);
    ManualClock::Advance(kIntervaloDefectoMs);
    // Whatever those ticks posted runs, then the dialogs are counted.
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(0, [&] {
        dialogos = Abiertos().size();
        preguntas = Mensajes();
        for (QFileDialog* d : Abiertos()) d->reject();
      });
    });
  });
  Procesar();
  for (int i = 0; i < 5 && !Abiertos().empty(); ++i) {
    for (QFileDialog* d : Abiertos()) d->reject();
    Procesar();
  }
  const std::string pregunta = kPreguntaGuardar;
  EXPECT_EQ(dialogos, 1u);
  EXPECT_EQ(preguntas, std::vector<std::string>{pregunta});
  EXPECT_TRUE(Abiertos().empty());
  // Closed: the next interval asks again (No this time).
  runner_.Clear();
  runner_.Script({Answer::No});
  QTimer::singleShot(0, [] {
    for (QFileDialog* d : Abiertos()) d->reject();
  });
  ManualClock::Advance(kIntervaloDefectoMs);
  Procesar();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{pregunta});
  EXPECT_TRUE(Abiertos().empty());
}

}  // namespace
}  // namespace vardo::prueba
