// The result tables through the program's dialog factory: what each table
// shows, the streams table's "Copiar" on a right press, and the modeless
// possible-matches window with its pinch list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>
#include <QTest>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <random>

#include "app/core/views/exportar.h"
#include "controls/grid/celdix.h"
#include "dialogs/analysis/dlg_tablas.h"
#include "platform/qt/displaygrid.h"
#include "tests/app/core/document/ejemplo_archivo.h"
#include "tests/dialogs/analysis/fixture_analisis.h"
#include "tests/dialogs/analysis/problemas_analisis.h"

namespace vardo::prueba {
namespace {

using Filas = std::vector<std::vector<std::string>>;

template <class Rejilla>
Filas Celdas(const Rejilla& g) {
  Filas f;
  for (int r = 0; r < g.Rows(); ++r) {
    f.emplace_back();
    for (int c = 0; c < g.Cols(); ++c) f.back().push_back(g.TextMatrix(r, c).toStdString());
  }
  return f;
}

using Tablas = ConDialogos;

// The scripted steps below run only once the factory call at the end opens the dialog, so
// ScriptDialog must be queued before that call.
TEST_F(Tablas, CorrientesConSuFilaYCopiarConElBotonDerecho) {
  DlgTablaCorrientes r;
  r.modelo = CargarEjemplo("cuatro_corrientes.vdo");
  // The clipboard is filled with other text first, so the check after the dialog closes proves
  // that "Copiar" wrote the table and that nothing was left over from an earlier run.
  QApplication::clipboard()->setText("nada");
  runner_.ScriptDialog([&](Driver& d) {
    using T = CTablaCorrientesDlg;
    auto* g = d.Dialog().Get<DisplayGrid>(T::kIdTabla);
    const Filas f = Celdas(*g);
    // There are five rows: the heading row plus four data rows, one for each stream of the sample.
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], (std::vector<std::string>{"Corriente", "Descripción", "Tipo", "Tipo calor",
                                              "T1 (K)", "T2 (K)", "H (kW)", "mcp (kW/K)"}));
    EXPECT_EQ(f[1], (std::vector<std::string>{"1", "C1", "Fría", "Sensible", "293.15", "408.15",
                                              "230.", "2."}));
    // The description column keeps exactly the width of 2000 that the dialog gives it; it is not
    // sized to its text.
    EXPECT_EQ(g->ColWidth(1), 2000);
    d.Grab(::testing::TempDir() + "analisis_tabla_corrientes.png");
    auto* dlg = static_cast<T*>(&d.Dialog());
    // CellRect is given in the grid's own coordinates, and subtracting the viewport's top-left
    // turns it into viewport coordinates, which the QTest mouse events sent to the viewport
    // expect; cell (2, 2) is a data cell, not a heading.
    const QPoint p = g->CellRect(2, 2).center() - g->viewport()->geometry().topLeft();
    // The left button opens nothing; the right one the menu "Copiar".
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    EXPECT_FALSE(dlg->MenuCopiar()->isVisible());
    // A press is enough to open the menu, so the release is sent only after the menu is handled,
    // which completes the press and release pair.
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, p);
    ASSERT_TRUE(dlg->MenuCopiar()->isVisible());
    ASSERT_EQ(dlg->MenuCopiar()->actions().size(), 1);
    EXPECT_EQ(dlg->MenuCopiar()->actions()[0]->text().toStdString(), "Copiar");
    // The action is triggered directly instead of clicked, so the popup is then closed by hand
    // before the release.
    dlg->MenuCopiar()->actions()[0]->trigger();
    dlg->MenuCopiar()->close();
    QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, p);
    // No popup is left open that could take the events of later steps or later tests.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    d.Ok();
  });
  fabrica_.TablaCorrientes(r);
  // The clipboard holds the text that TextoTablaCorrientes builds from the whole model, not just
  // the text of the one cell under the pointer.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), TextoTablaCorrientes(r.modelo));
}

TEST_F(Tablas, CambiadoresConElServicioGenericoYServiciosDefinidos) {
  DlgTablaCambiadores c;
  c.modelo = DisenoCuatroCorrientes();
  // The exchangers table has rows only for a calculated network, so the test stops here if the
  // calculation fails.
  ASSERT_TRUE(Calculada(c.modelo.CalcularRed()));
  runner_.ScriptDialog([&](Driver& d) {
    auto* t = d.Dialog().Get<Celdix>(CTablaCambiadoresDlg::kIdTabla);
    EXPECT_TRUE(t->ReadOnlyTable());
    const Filas f = Celdas(*t);
    // The shown cells must match, row for row, what TablaCambiadores builds from the same model.
    EXPECT_EQ(f, TablaCambiadores(c.modelo));
    // There are seven rows: the heading row plus six exchangers.
    ASSERT_EQ(f.size(), 7u);
    // The heater: the generic utility on its hot side.
    EXPECT_EQ(f[3][2], "S.G.");
    EXPECT_EQ(f[3][3], "-");
    EXPECT_EQ(f[3][4], "-");
    d.Grab(::testing::TempDir() + "analisis_tabla_cambiadores.png");
    d.Ok();
  });
  fabrica_.TablaCambiadores(c);

  DlgTablaServicios s;
  s.modelo = CuatroCorrientesConTresServicios();
  runner_.ScriptDialog([&](Driver& d) {
    auto* t = d.Dialog().Get<Celdix>(CTablaServiciosDlg::kIdTabla);
    EXPECT_TRUE(t->ReadOnlyTable());
    EXPECT_EQ(Celdas(*t), TablaServicios(s.modelo));
    // There are four rows: the heading row and three rows of data.
    EXPECT_EQ(t->Rows(), 4);
    // At least the widths given; wider where the texts need it.
    EXPECT_GE(t->ColWidth(1), 2300);
    EXPECT_GE(t->ColWidth(9), 1500);
    // For every column, the heading's pixel width in the grid's font must fit in AnchoTextoPx, so
    // no heading is cut off.
    for (int c = 0; c < t->Cols(); ++c)
      EXPECT_LE(QFontMetrics(t->Grid()->font()).horizontalAdvance(t->TextMatrix(0, c)),
                t->Grid()->AnchoTextoPx(c))
          << c;
    d.Grab(::testing::TempDir() + "analisis_tabla_servicios.png");
    d.Ok();
  });
  fabrica_.TablaServicios(s);
  // Done() confirms that every queued script was used by a dialog.
  EXPECT_TRUE(runner_.Done());
}

// The tables only to be read show no buttons to change them, and Enter in
// the table closes the window.
TEST_F(Tablas, SoloLecturaSinBotonesEIntroCierra) {
  DlgTablaCambiadores c;
  c.modelo = DisenoCuatroCorrientes();
  ASSERT_TRUE(Calculada(c.modelo.CalcularRed()));
  DlgTablaServicios s;
  s.modelo = CuatroCorrientesConTresServicios();
  // Both openers are kept in one array so the same checks run on the exchangers dialog and on the
  // utilities dialog.
  const std::function<void()> abrir[] = {[&] { fabrica_.TablaCambiadores(c); },
                                         [&] { fabrica_.TablaServicios(s); }};
  for (const auto& a : abrir) {
    // Each flag starts at the value that makes its EXPECT fail, so a script that never runs is
    // reported as a failure.
    bool botones = true, abierta = true;
    int resultado = 0;
    runner_.ScriptDialog([&](Driver& d) {
      // The same id, CTablaCambiadoresDlg::kIdTabla, is used to find the table in both dialogs.
      auto* t = d.Dialog().Get<Celdix>(CTablaCambiadoresDlg::kIdTabla);
      botones = false;
      for (QToolButton* b : {t->CopyButton(), t->PegarButton(), t->AddButton(), t->DelButton()})
        botones = botones || b->isVisible();
      t->Grid()->setFocus();
      // A current cell is set so that Return reaches a grid that has a selection; the dialog must
      // still close on Return instead of the grid keeping the key.
      t->Grid()->SetCurrentCell(1, 1);
      QTest::keyClick(t->Grid(), Qt::Key_Return);
      abierta = d.Dialog().IsOpen();
      resultado = d.Dialog().Result();
      // OK is pressed only if Return failed to close the dialog, so the loop still ends cleanly
      // and moves on to the next opener.
      if (abierta) d.Ok();
    });
    a();
    EXPECT_FALSE(botones);
    EXPECT_FALSE(abierta);
    EXPECT_EQ(resultado, kit::kIdOk);
  }
  EXPECT_TRUE(runner_.Done());
}

// The streams table at the size it opens: no column behind a scroll bar,
// every heading and every cell in view read whole, and Enter in the table
// closes it. Seeded random problems with names and figures of every length
// the table writes.
TEST_F(Tablas, CorrientesTodasLasColumnasALaVistaEIntroCierra) {
  std::vector<CDiagrama> problemas = {CargarEjemplo("cuatro_corrientes.vdo")};
  // A fixed seed makes every run build the same problems, and SCOPED_TRACE prints the seed next to
  // any failure.
  constexpr unsigned kSemilla = 4317;
  std::mt19937 rng(kSemilla);
  std::uniform_real_distribution<double> temperatura(250.0, 1500.0), mcp(0.001, 999.0);
  const std::string letras = "abcdefghijklmnopqrstuvwxyzáéíóúñ";
  for (int p = 0; p < 12; ++p) {
    CDiagrama d;
    // Each problem has between 1 and 15 streams.
    const int n = 1 + static_cast<int>(rng() % 15);
    for (int i = 0; i < n; ++i) {
      // Figures of seven significant digits, up to the largest the table
      // writes without an exponent.
      const double t1 = std::round(temperatura(rng) * 1e4) / 1e4;
      const double t2 = std::round(temperatura(rng) * 1e4) / 1e4;
      // About one stream in five is latent: its T2 equals T1 and its mcp is multiplied by 1000.
      const bool latente = rng() % 5 == 0;
      d.AddCorriente(t1, latente ? t1 : t2, latente ? mcp(rng) * 1000.0 : mcp(rng),
                     static_cast<std::int32_t>(rng() % 2), latente ? 1 : 0);
      std::string nombre;
      // Each name has 0 to 15 letters.
      for (int k = static_cast<int>(rng() % 16); k > 0; --k) {
        // Letters are picked through QString because the accented letters take more than one byte
        // in the UTF-8 std::string; as a QString the list has exactly 32 characters, so rng() % 32
        // always selects one whole letter.
        const QString l = QString::fromStdString(letras).mid(static_cast<qsizetype>(rng() % 32), 1);
        nombre += l.toStdString();
      }
      d.m_corrientes.back().SetNombre(nombre);
    }
    problemas.push_back(d);
  }
  for (std::size_t k = 0; k < problemas.size(); ++k) {
    SCOPED_TRACE("problema " + std::to_string(k) + ", semilla " + std::to_string(kSemilla));
    DlgTablaCorrientes r;
    r.modelo = problemas[k];
    bool abierta = true;
    int resultado = 0;
    runner_.ScriptDialog([&](Driver& d) {
      auto* g = d.Dialog().Get<DisplayGrid>(CTablaCorrientesDlg::kIdTabla);
      int total = 0;
      // The total width is used only in the failure message.
      for (int c = 0; c < g->Cols(); ++c) total += g->ColWidth(c);
      EXPECT_FALSE(g->horizontalScrollBar()->isVisible())
          << total / 15 << " px of columns in " << g->viewport()->width();
      EXPECT_GE(g->ColWidth(1), 2000);
      // Every heading must be shown whole; a data cell is checked only where the grid shows any
      // text for it.
      for (int f = 0; f < g->Rows(); ++f)
        for (int c = 0; c < g->Cols(); ++c) {
          const std::string visto = g->TextoMostrado(f, c).toStdString();
          if (f == 0) {
            EXPECT_EQ(visto, g->TextMatrix(f, c).toStdString()) << c;
          } else if (!visto.empty()) {
            EXPECT_EQ(visto, g->TextMatrix(f, c).toStdString()) << f << " " << c;
          }
        }
      // The screenshot is taken only for the sample problem, index 0.
      if (k == 0) d.Grab(::testing::TempDir() + "analisis_tabla_corrientes_entera.png");
      g->setFocus();
      g->SetCurrentCell(1, 1);
      QTest::keyClick(g, Qt::Key_Return);
      abierta = d.Dialog().IsOpen();
      resultado = d.Dialog().Result();
      if (abierta) d.Ok();
    });
    fabrica_.TablaCorrientes(r);
    EXPECT_FALSE(abierta);
    EXPECT_EQ(resultado, kit::kIdOk);
  }
  EXPECT_TRUE(runner_.Done());
}

// A model without a calculated design has no exchangers, so the table has only its heading row.
TEST_F(Tablas, SinObjetosSoloLaCabecera) {
  DlgTablaCambiadores c;
  c.modelo = CuatroCorrientes();
  runner_.ScriptDialog([](Driver& d) {
    EXPECT_EQ(d.Dialog().Get<Celdix>(CTablaCambiadoresDlg::kIdTabla)->Rows(), 1);
    d.Ok();
  });
  fabrica_.TablaCambiadores(c);
  EXPECT_TRUE(runner_.Done());
}

// The open matches windows.
std::vector<CTablaEmparejamientosDlg*> Ventanas() {
  std::vector<CTablaEmparejamientosDlg*> v;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = dynamic_cast<CTablaEmparejamientosDlg*>(w); t && t->isVisible()) v.push_back(t);
  return v;
}

TEST_F(Tablas, EmparejamientosPosiblesEnElPinchDeProcesoEnUnaVentanaSinModo) {
  using E = CTablaEmparejamientosDlg;
  VentanaTablaEmparejamientos v;
  v.modelo = CargarEjemplo("cuatro_corrientes.vdo");
  fabrica_.TablaEmparejamientos(v);
  // Both windows open without any script, because the runner does not handle modeless windows, so
  // its log stays empty.
  fabrica_.TablaEmparejamientos(v);  // each use opens another
  auto abiertas = Ventanas();
  ASSERT_EQ(abiertas.size(), 2u);
  E& w = *abiertas[0];
  EXPECT_TRUE(runner_.Log().empty());
  EXPECT_FALSE(w.isModal());
  EXPECT_EQ(w.Count(E::kIdPinch), 1);
  EXPECT_EQ(w.Text(E::kIdPinch), "Pinch de Proceso");
  // Hot side: the cold streams 1 and 3 against the hot streams 2 and 4.
  const Filas caliente = Celdas(*w.Get<DisplayGrid>(E::kIdLadoCaliente));
  // There is a heading row plus one row for each cold stream, with one column for each hot stream;
  // "*" marks a possible match and an empty cell marks none.
  ASSERT_EQ(caliente.size(), 3u);
  EXPECT_EQ(caliente[0][1], "2");
  EXPECT_EQ(caliente[0][2], "4");
  EXPECT_EQ(caliente[1], (std::vector<std::string>{"1", "", "*"}));
  EXPECT_EQ(caliente[2], (std::vector<std::string>{"3", "*", "*"}));
  // Cold side: the hot streams 2 and 4 against the cold stream 1.
  const Filas frio = Celdas(*w.Get<DisplayGrid>(E::kIdLadoFrio));
  ASSERT_EQ(frio.size(), 3u);
  EXPECT_EQ(frio[0][1], "1");
  EXPECT_EQ(frio[1], (std::vector<std::string>{"2", "*"}));
  EXPECT_EQ(frio[2], (std::vector<std::string>{"4", ""}));
  // The cold side's match column is exactly 500 wide.
  EXPECT_EQ(w.Get<DisplayGrid>(E::kIdLadoFrio)->ColWidth(1), 500);
  Driver(w).Grab(::testing::TempDir() + "analisis_tabla_emparejamientos.png");
  // Each window is cancelled in turn.
  for (E* e : abiertas) Driver(*e).Click(kit::kIdCancel);
  // Pending deferred deletes are processed, so the closed windows are removed before the check and
  // do not carry over into later tests.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Ventanas().empty());
}

TEST_F(Tablas, EmparejamientosConLosPinchesDeServiciosEnLaLista) {
  using E = CTablaEmparejamientosDlg;
  VentanaTablaEmparejamientos v;
  v.modelo = TresServiciosFrios();
  // With this setting the pinch list holds three entries: the process pinch and two utility
  // pinches.
  v.modelo.m_serviciosVisibles = 1;
  fabrica_.TablaEmparejamientos(v);
  ASSERT_EQ(Ventanas().size(), 1u);
  E& w = *Ventanas()[0];
  ASSERT_EQ(w.Count(E::kIdPinch), 3);
  // Entry 1 names a utility pinch together with its two temperatures.
  EXPECT_EQ(w.ItemText(E::kIdPinch, 1), "Pinch de Servicios 455. - 445.");
  CDiagrama m = v.modelo;
  // The pinches are chosen in the order 2, 1, 0, so every choice changes the current selection,
  // including the first one, which moves away from the default 0, and the last, which returns to
  // the process pinch.
  for (int k : {2, 1, 0}) {
    Driver(w).Choose(E::kIdPinch, k);
    // The expected cells for each pinch come from TablaEmparejamientosPosibles on a copy of the
    // same model.
    const TablaEmparejamientos t = TablaEmparejamientosPosibles(m, k);
    EXPECT_EQ(Celdas(*w.Get<DisplayGrid>(E::kIdLadoCaliente)), t.ladoCaliente) << k;
    EXPECT_EQ(Celdas(*w.Get<DisplayGrid>(E::kIdLadoFrio)), t.ladoFrio) << k;
  }
  // The window is closed and its deletion flushed so it does not remain for later tests.
  w.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace vardo::prueba
