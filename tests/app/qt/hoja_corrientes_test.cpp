// A problem entered from scratch in the real program: a new document, Ctrl+S
// on the grid view opens "Añadir Corrientes", the four streams are typed
// page by page as a user types them, and "Aceptar" hands them to the
// document in one undo step; the counts, the grid diagram, undo and redo,
// and a saved and reopened document follow.
#include <QFile>
#include <QImage>
#include <QTest>

#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>
#include <algorithm>

#include "app/core/document/ids_comandos.h"
#include "app/core/entry/corriente_edicion.h"
#include "controls/grid/celdix.h"
#include "dialogs/entry/dlg_corrientes.h"
#include "model/bifurcacion_edicion.h"
#include "model/constantes.h"
#include "fixture.h"

namespace vardo::prueba {
namespace {

using P = CCorrientesDlg;
using E = CAjusteHDlg;

class HojaCorrientes : public AppFixture {
 protected:
  static QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return f.readAll();
  }
  // Saved under `nombre`, closed and opened again: the problem as the file
  // holds it.
  void GuardarYReabrir(const char* nombre) {
    const QString ruta = Ruta(nombre);
    dialogos_.Script(ruta);
    ASSERT_TRUE(Ejecutar(cmd::kGuardarComo));
    ASSERT_TRUE(Ejecutar(cmd::kCerrar));
    ASSERT_NE(app_->AbrirDocumento(ruta), nullptr);
  }
  // Pixels of the grid view that are not white.
  int PuntosDibujados() {
    const QImage im = Vista()->viewport()->grab().toImage();
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x)
        if (im.pixel(x, y) != qRgb(255, 255, 255)) ++n;
    return n;
  }
};

struct Tecleo {
  const char* entrada;
  const char* salida;
  const char* mcp;
};

TEST_F(HojaCorrientes, CuatroCorrientesTecleadasEnUnDocumentoNuevo) {
  ASSERT_EQ(Iniciar(), -1);
  ASSERT_NE(Doc(), nullptr);
  ASSERT_EQ(Doc()->m_Diagrama.GetNumCorrientes(), 0);
  Marco().show();
  Procesar();
  EXPECT_EQ(PuntosDibujados(), 0);

  const Tecleo corrientes[] = {{"293.15", "408.15", "2"},
                               {"443.15", "333.15", "3"},
                               {"353.15", "413.15", "4"},
                               {"423.15", "303.15", "1.5"}};
  std::vector<std::string> numeros;
  kitRunner_.ScriptDialog([&](Driver& d) {
    for (std::size_t i = 0; i < std::size(corrientes); ++i) {
      if (i > 0) d.Click(P::kIdAnadir);
      numeros.push_back(d.Text(P::kIdNumero));
      d.Type(P::kIdTEntrada, corrientes[i].entrada);
      d.Type(P::kIdTSalida, corrientes[i].salida);
      d.Click(P::kIdRadioMcp);
      d.Type(P::kIdMcp, corrientes[i].mcp);
    }
    d.Grab(std::string(::testing::TempDir()) + "hoja_corrientes_programa.png");
    d.Ok();
  });
  Vista()->setFocus();
  QTest::keyClick(Vista(), Qt::Key_S, Qt::ControlModifier);
  Procesar();
  ASSERT_TRUE(kitRunner_.Done());
  ASSERT_EQ(kitRunner_.Log().size(), 1u);
  EXPECT_EQ(kitRunner_.Log()[0].text, "Añadir Corrientes");
  EXPECT_EQ(numeros, (std::vector<std::string>{"1", "2", "3", "4"}));

  const CDiagrama& m = Doc()->m_Diagrama;
  ASSERT_EQ(m.GetNumCorrientes(), 4);
  const struct {
    double t1, t2, h;
    int fria;
  } esperadas[] = {{293.15, 408.15, 230, 1}, {443.15, 333.15, -330, 0}, {353.15, 413.15, 240, 1},
                   {423.15, 303.15, -180, 0}};
  for (int i = 0; i < 4; ++i) {
    const CCorriente& s = m.m_corrientes[static_cast<std::size_t>(i)];
    EXPECT_DOUBLE_EQ(s.GetT1(), esperadas[i].t1) << i;
    EXPECT_DOUBLE_EQ(s.GetT2(), esperadas[i].t2) << i;
    EXPECT_NEAR(s.GetH(kTSentinel, 1), esperadas[i].h, 1e-9) << i;
    EXPECT_EQ(s.m_fria, esperadas[i].fria) << i;
  }
  EXPECT_EQ(Doc()->NumDeshacer(), 1);
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(Marco().PaneText(kPanelCal), QStringLiteral("Cal:0./20."));
  EXPECT_EQ(Marco().PaneText(kPanelRef), QStringLiteral("Ref:0./60."));
  // The grid diagram: every stream has its row, and the view shows it.
  EXPECT_EQ(Doc()->m_nModo, 3);
  for (const CCorriente& s : m.m_corrientes) EXPECT_GT(s.m_rect.Width(), 0);
  const int dibujados = PuntosDibujados();
  EXPECT_GT(dibujados, 0);
  Vista()->viewport()->grab().save(
      QString::fromStdString(std::string(::testing::TempDir()) + "hoja_corrientes_rejilla.png"));

  // Undo takes the whole entry back, redo brings it again.
  ASSERT_TRUE(Ejecutar(cmd::kDeshacer));
  EXPECT_EQ(Doc()->m_Diagrama.GetNumCorrientes(), 0);
  EXPECT_EQ(Doc()->NumDeshacer(), 0);
  EXPECT_EQ(PuntosDibujados(), 0);
  ASSERT_TRUE(Ejecutar(cmd::kRehacer));
  EXPECT_EQ(Doc()->m_Diagrama.GetNumCorrientes(), 4);
  EXPECT_EQ(Marco().PaneText(kPanelCal), QStringLiteral("Cal:0./20."));
  EXPECT_EQ(Marco().PaneText(kPanelRef), QStringLiteral("Ref:0./60."));
  EXPECT_EQ(PuntosDibujados(), dibujados);

  // Saved, reopened and saved again: the same bytes.
  const QString uno = Ruta("entrada.vdo");
  const QString dos = Ruta("reabierto.vdo");
  dialogos_.Script(uno);
  ASSERT_TRUE(Ejecutar(cmd::kGuardarComo));
  ASSERT_TRUE(Ejecutar(cmd::kCerrar));
  ASSERT_NE(app_->AbrirDocumento(uno), nullptr);
  EXPECT_EQ(Doc()->m_Diagrama.GetNumCorrientes(), 4);
  dialogos_.Script(dos);
  ASSERT_TRUE(Ejecutar(cmd::kGuardarComo));
  EXPECT_EQ(Leer(uno), Leer(dos));
  EXPECT_FALSE(Leer(uno).isEmpty());
  EXPECT_TRUE(runner_.Log().empty());
}

// Double-clicking a stream of the grid opens the sheet on it ("Modificar").
TEST_F(HojaCorrientes, ModificarAbreLaHojaEnLaCorrienteSeleccionada) {
  ASSERT_EQ(Iniciar({CopiaEjemplo("cuatro_corrientes.vdo")}), -1);
  Doc()->m_Diagrama.SeleccionarCorriente(2);
  Vista()->SetEstadoEdicion(CVardoView::kSelCorriente);
  std::string numero;
  kitRunner_.ScriptDialog([&](Driver& d) {
    numero = d.Text(P::kIdNumero);
    d.Click(P::kIdRadioMcp);
    d.Type(P::kIdMcp, "5");
    d.Ok();
  });
  ASSERT_TRUE(Ejecutar(cmd::kModificarCorriente));
  EXPECT_EQ(numero, "3");
  EXPECT_EQ(Doc()->NumDeshacer(), 1);
  EXPECT_NEAR(Doc()->m_Diagrama.m_corrientes[2].GetH(kTSentinel, 1), 300, 1e-9);
}

// A new stream nobody typed in never reaches the document nor its file:
// a new document's first stream, and one added after the last.
TEST_F(HojaCorrientes, UnaCorrienteNuevaSinTocarNoLlegaAlArchivo) {
  const struct {
    const char* nombre;
    bool ejemplo;
    bool anadir;
    int corrientes;
  } casos[] = {{"documento nuevo", false, false, 0}, {"Añadir tras la última", true, true, 4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_EQ(c.ejemplo ? Iniciar({CopiaEjemplo("cuatro_corrientes.vdo")}) : Iniciar(), -1);
    Marco().show();
    Procesar();
    kitRunner_.ScriptDialog([&](Driver& d) {
      if (c.anadir) {
        d.Step(P::kIdGiro, 3);
        d.Click(P::kIdAnadir);
        ASSERT_EQ(d.Text(P::kIdNumero), "5");
      }
      d.Ok();
    });
    Vista()->setFocus();
    QTest::keyClick(Vista(), Qt::Key_S, Qt::ControlModifier);
    Procesar();
    ASSERT_TRUE(kitRunner_.Done());
    EXPECT_EQ(Doc()->m_Diagrama.GetNumCorrientes(), c.corrientes);
    ASSERT_NO_FATAL_FAILURE(GuardarYReabrir(c.ejemplo ? "anadida.vdo" : "nuevo.vdo"));
    EXPECT_EQ(Doc()->m_Diagrama.GetNumCorrientes(), c.corrientes);
    for (const CCorriente& s : Doc()->m_Diagrama.m_corrientes) EXPECT_GT(s.GetT1(), 0.0);
    EXPECT_TRUE(runner_.Log().empty());
    app_->CerrarTodos();
    Procesar();
    app_.reset();
    Procesar();
  }
}

// A branch of a split made "Corriente No Lineal" is refused: it stays
// linear, its table read-only, and the split reaches the file as it was.
TEST_F(HojaCorrientes, UnaRamaNoLinealSeRechazaYLaDivisionLlegaIgualAlArchivo) {
  ASSERT_EQ(Iniciar({CopiaEjemplo("cuatro_corrientes.vdo")}), -1);
  CDiagrama m = Doc()->m_Diagrama;
  ASSERT_EQ(BifurcarCorriente(m, 1, 430, 340, 340, 60, 40), 0);
  Doc()->m_Diagrama = m;
  const int n = m.GetNumCorrientes();
  const int rama = PrimeraRama(m, static_cast<int>(std::find_if(m.m_corrientes.begin(), m.m_corrientes.end(),
                                                                [](const CCorriente& c) { return c.m_split >= 0; }) -
                                                   m.m_corrientes.begin()));
  ASSERT_LT(rama, n);
  int lineal = -2;
  bool soloLectura = false;
  kitRunner_.ScriptDialog([&](Driver& d) {
    auto& hoja = dynamic_cast<CCorrientesSheet&>(d.Dialog());
    d.Step(P::kIdGiro, rama);
    ASSERT_EQ(d.Text(P::kIdNumero), std::to_string(rama + 1));
    d.Click(P::kIdNoLineal);
    lineal = hoja.Principal().RadioIndex(P::kIdLineal);
    ASSERT_TRUE(d.Page(1));
    Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
    soloLectura = t.ReadOnlyTable() && !t.AddButton()->isEnabled();
    d.Ok();
  });
  ASSERT_TRUE(Ejecutar(cmd::kAnadirCorrientes));
  EXPECT_EQ(lineal, 0);
  EXPECT_TRUE(soloLectura);
  ASSERT_NO_FATAL_FAILURE(GuardarYReabrir("division.vdo"));
  const CDiagrama& r = Doc()->m_Diagrama;
  ASSERT_EQ(r.GetNumCorrientes(), n);
  for (int i = 0; i < n; ++i) {
    const CCorriente& a = r.m_corrientes[static_cast<std::size_t>(i)];
    const CCorriente& b = m.m_corrientes[static_cast<std::size_t>(i)];
    EXPECT_EQ(a.m_lineal, 1) << i;
    EXPECT_EQ(a.m_split, b.m_split) << i;
    EXPECT_EQ(a.m_T, b.m_T) << i;
  }
}

// A row pasted into the table of a stream computed from a formula makes it
// a table: the file holds the pasted points with the table mode.
TEST_F(HojaCorrientes, UnaFilaPegadaEnModoFuncionLlegaAlArchivoComoTabla) {
  ASSERT_EQ(Iniciar({CopiaEjemplo("cuatro_corrientes.vdo")}), -1);
  CCorriente& s = Doc()->m_Diagrama.m_corrientes[0];
  s.m_lineal = 0;
  s.m_ajustada = 1;
  s.m_formaHT = 1;
  s.SetAjuste("2*X");
  s.m_T = {293.15, 350.65, 408.15};
  s.m_H = {0, 115, 230};
  int modo = -2;
  kitRunner_.ScriptDialog([&](Driver& d) {
    auto& hoja = dynamic_cast<CCorrientesSheet&>(d.Dialog());
    ASSERT_TRUE(d.Page(1));
    modo = hoja.Entalpia().RadioIndex(E::kIdModoTabla);
    Celdix& t = *hoja.Entalpia().Get<Celdix>(E::kIdTabla);
    QGuiApplication::clipboard()->setText(QStringLiteral("293,15\t0\n350\t80,5\n"));
    ClickAt(t.PegarButton());
    d.Ok();
  });
  ASSERT_TRUE(Ejecutar(cmd::kAnadirCorrientes));
  EXPECT_EQ(modo, 1);
  ASSERT_NO_FATAL_FAILURE(GuardarYReabrir("pegada.vdo"));
  const CCorriente& r = Doc()->m_Diagrama.m_corrientes[0];
  EXPECT_EQ(r.m_lineal, 0);
  EXPECT_EQ(r.m_ajustada, 0);
  EXPECT_EQ(r.m_T, (std::vector<double>{293.15, 350, 408.15}));
  EXPECT_EQ(r.m_H, (std::vector<double>{0, 80.5, 230}));
  EXPECT_TRUE(runner_.Log().empty());
}

}  // namespace
}  // namespace vardo::prueba
