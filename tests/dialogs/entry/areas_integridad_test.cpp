// "Áreas de Integridad" through the program's dialog factory, driven as a
// user drives it: the lists it opens with, new areas, moving streams (a split
// as a whole), showing areas, the name stored by Enter, the colour chooser,
// the targets table, and the empty areas deleted on OK.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QToolButton>

#include <QApplication>
#include <algorithm>
#include <random>

#include "app/qt/fabrica_dialogos_qt.h"
#include "controls/grid/celdix.h"
#include "dialogs/entry/dlg_areas_integridad.h"
#include "dialogs/entry/registro.h"
#include "tests/comun/kit_prueba.h"
#include "tests/comun/problemas.h"
#include "tests/dialogs/entry/ventanas.h"
#include "app/core/entry/areas_integridad.h"
#include "model/constantes.h"
#include "model/documento_archivo.h"

namespace vardo::prueba {
namespace {

using A = CAreasIntegridadDlg;
using Lista = std::vector<std::string>;
using Refs = std::vector<std::int32_t>;

// Builds the screenshot path for d.Grab inside the test temp directory, so Png("abre") gives the
// temp directory followed by "areas_abre.png".
std::string Png(const char* nombre) {
  return std::string(::testing::TempDir()) + "areas_" + nombre + ".png";
}

// The dynamic_cast to a reference throws std::bad_cast if the factory opened some other dialog
// type, so a wrong registration fails the test instead of reading a wrong object.
A& Dlg(Driver& d) { return dynamic_cast<A&>(d.Dialog()); }

// Streams named as given (hot, 400 -> 300 K) and one utility "Vapor".
CDiagrama Problema(const Lista& nombres) {
  // The template's streams are cleared so the lists hold only the names given, in order; stream
  // index i is listed as number i+1, e.g. "1 Uno" for index 0.
  CDiagrama d = CuatroCorrientesSinCalcular();
  d.m_corrientes.clear();
  for (const std::string& n : nombres) {
    d.AddCorriente(400, 300, 1.0, 0, 0);
    d.m_corrientes.back().SetNombre(n);
  }
  // The utility is listed after all the streams as "S1 Vapor", and the dialog hands it back as
  // kRefServicio.
  d.m_servicios.push_back(ServicioLatente(453.15, 20, 0));
  d.m_servicios.back().SetNombre("Vapor");
  return d;
}

// Puts the streams and utilities refs into area k, members included.
void Meter(CDiagrama& d, std::int32_t k, const Refs& refs) {
  for (std::int32_t r : refs) {
    if (EsServicio(r)) d.m_servicios[static_cast<std::size_t>(IndiceServicio(r))].m_area = k;
    else d.m_corrientes[static_cast<std::size_t>(r)].m_area = k;
    d.m_areas[static_cast<std::size_t>(k)].AddCorriente(r);
  }
}

// Three areas: Norte (stream 1), Centro (empty), Sur (streams 2 and 3).
CDiagrama TresAreas() {
  // The areas get indices 0, 1 and 2 in AddArea order; Centro (1) has no members and stream index
  // 3 ("4 Cuatro") stays free, along with the utility.
  CDiagrama d = Problema({"Uno", "Dos", "Tres", "Cuatro"});
  d.AddArea("Norte", MakeRgb(200, 0, 0));
  d.AddArea("Centro", MakeRgb(0, 160, 0));
  d.AddArea("Sur", MakeRgb(0, 0, 200));
  Meter(d, 0, {0});
  Meter(d, 2, {1, 2});
  return d;
}

class AreasIntegridad : public ::testing::Test {
 protected:
  // Registration runs in each fixture's constructor, so every test's factory can open
  // DialogoId::AreasIntegridad.
  AreasIntegridad() { RegistrarDialogosEntrada(fabrica_); }
  // Runs the dialog on m through the factory with the script; true for OK.
  bool Correr(const CDiagrama& m, std::function<void(Driver&)> guion) {
    // datos_ is reset on every run so nothing leaks between iterations of the looping tests; the
    // script must be queued before the factory opens the dialog, and the edited modelo is read
    // back from datos_ after the call returns.
    datos_ = DlgAreasIntegridad{};
    datos_.modelo = m;
    runner_.ScriptDialog(std::move(guion));
    return fabrica_.AreasIntegridad(datos_);
  }
  FabricaDialogosQt fabrica_;
  ScriptedRunner runner_;
  // usar_ is declared after runner_, so it is constructed after it and destroyed before it, which
  // keeps the modal runs routed to a live runner.
  kit::ScopedModalRunner usar_{runner_};
  DlgAreasIntegridad datos_;
};

TEST_F(AreasIntegridad, AbreConLasCorrientesLibresYNingunaAreaElegida) {
  EXPECT_TRUE(fabrica_.Disponible(DialogoId::AreasIntegridad));
  const CDiagrama m = Problema({"Uno", "Dos", "Tres"});
  Lista cabeceras, etiquetas;
  EXPECT_FALSE(Correr(m, [&](Driver& d) {
    A& a = Dlg(d);
    EXPECT_EQ(runner_.Log().back().text, "Áreas de Integridad");
    // Streams read "<number> <name>" and utilities "S<n> <name>"; Disponibles returns the refs in
    // the same order as the lines.
    EXPECT_EQ(Lineas(a, A::kIdDisponibles), (Lista{"1 Uno", "2 Dos", "3 Tres", "S1 Vapor"}));
    EXPECT_EQ(a.Disponibles(), (Refs{0, 1, 2, kRefServicio}));
    EXPECT_EQ(Lineas(a, A::kIdVisibles), Lista{"Diagrama completo"});
    EXPECT_EQ(a.ItemColor(A::kIdVisibles, 0), 0u);
    EXPECT_EQ(a.Count(A::kIdAreas), 0);
    EXPECT_EQ(a.CurSel(A::kIdAreas), -1);
    EXPECT_EQ(a.Count(A::kIdSeleccionadas), 0);
    // Eight rows: one fixed header row plus the seven labels checked at the end.
    const Celdix& t = *a.Get<Celdix>(A::kIdTabla);
    EXPECT_TRUE(t.ReadOnlyTable());
    EXPECT_EQ(t.Rows(), 8);
    EXPECT_EQ(t.FixedRows(), 1);
    EXPECT_EQ(t.FixedCols(), 1);
    // At least the width given; wider where the labels need it.
    EXPECT_GE(t.ColWidth(0), 2150);
    // Every label in column 0, the header included, must fit in the text width the grid gives that
    // column.
    for (int f = 0; f < t.Rows(); ++f)
      EXPECT_LE(QFontMetrics(t.Grid()->font()).horizontalAdvance(t.TextMatrix(f, 0)),
                t.Grid()->AnchoTextoPx(0))
          << f;
    EXPECT_FALSE(t.AddButton()->isVisible());
    // The texts are copied out of the script and compared once the run has returned.
    for (int c = 1; c < t.Cols(); ++c) cabeceras.push_back(t.TextMatrix(0, c).toStdString());
    for (int f = 1; f < t.Rows(); ++f) etiquetas.push_back(t.TextMatrix(f, 0).toStdString());
    d.Grab(Png("abre"));
    // Cancel makes the factory return false, which is what the EXPECT_FALSE around Correr checks.
    d.Cancel();
  }));
  EXPECT_EQ(cabeceras, (Lista{"Sin Dividir", "1 Restantes", "Dividido"}));
  EXPECT_EQ(etiquetas, (Lista{"Calefacción (kW)", "Refrigeración (kW)", "Cal cubierta (kW)",
                              "Ref cubierta (kW)", "Nº mínimo de cambiadores", "Área mínima (m2)",
                              "Costes mínimos ($/a)"}));
}

TEST_F(AreasIntegridad, NuevaDosVecesDaDosAreasDeColoresPropiosConLaSegundaElegida) {
  const CDiagrama m = Problema({"Uno", "Dos", "Tres"});
  EXPECT_TRUE(Correr(m, [&](Driver& d) {
    A& a = Dlg(d);
    // Each click adds an area named "Area N" with its own colour and makes it the current one.
    d.Click(A::kIdNueva);
    d.Click(A::kIdNueva);
    EXPECT_EQ(Lineas(a, A::kIdAreas), (Lista{"1 Area 1", "2 Area 2"}));
    EXPECT_NE(a.ItemColor(A::kIdAreas, 0), a.ItemColor(A::kIdAreas, 1));
    EXPECT_EQ(a.CurSel(A::kIdAreas), 1);
    EXPECT_EQ(a.Text(A::kIdNombre), "Area 2");
    // The new area is still in no list of shown areas.
    EXPECT_EQ(Lineas(a, A::kIdVisibles), Lista{"Diagrama completo"});
    // Entry 1 of the free list is stream index 1, "2 Dos", which goes into the current area, Area
    // 2.
    d.Choose(A::kIdDisponibles, 1);
    d.Click(A::kIdMeter);
    EXPECT_EQ(Lineas(a, A::kIdSeleccionadas), Lista{"2 Dos"});
    d.Grab(Png("nueva"));
    d.Ok();
  }));
  // The first area, left empty, goes on OK with its message.
  ASSERT_EQ(runner_.Log().size(), 2u);
  EXPECT_EQ(runner_.Log()[1].text,
            "El área de integridad 1 Area 1 no contiene ninguna corriente.\n"
            "Por lo tanto, será eliminada.");
  EXPECT_EQ(runner_.Log()[1].icon, MsgIcon::Information);
  const CDiagrama& r = datos_.modelo;
  // Once the empty Area 1 is deleted, Area 2 moves to index 0, and stream 1's m_area follows it.
  ASSERT_EQ(r.m_areas.size(), 1u);
  EXPECT_EQ(r.m_areas[0].GetNombre(), "Area 2");
  EXPECT_EQ(r.m_corrientes[1].m_area, 0);
  EXPECT_EQ(Refs(r.m_areas[0].corrientes.begin(), r.m_areas[0].corrientes.end()), Refs{1});
}

TEST_F(AreasIntegridad, SinAreaOEntradaElegidaLosBotonesNoHacenNada) {
  struct Caso {
    const char* nombre;
    int boton;
    bool elegirArea;  // an area chosen, but no entry of the list the button takes from
  };
  const Caso casos[] = {
      {"> sin área", A::kIdMeter, false},
      {"< sin área", A::kIdSacar, false},
      {">> sin área", A::kIdMeterTodas, false},
      {"<< sin área", A::kIdSacarTodas, false},
      {"Cambiar Color sin área", A::kIdCambiarColor, false},
      {"Mostrar Selecionada sin área", A::kIdMostrarSeleccionada, false},
      {"> sin entrada elegida", A::kIdMeter, true},
      {"< sin entrada elegida", A::kIdSacar, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The log is cleared on each case so the size check counts only this run.
    runner_.Clear();
    Lista antes[3], despues[3];
    const int listas[3] = {A::kIdDisponibles, A::kIdSeleccionadas, A::kIdVisibles};
    EXPECT_TRUE(Correr(TresAreas(), [&](Driver& d) {
      A& a = Dlg(d);
      if (c.elegirArea) {
        // Sur is chosen, and the selections in both stream lists are cleared afterwards, so the
        // button has an area but no entry.
        d.Choose(A::kIdAreas, 2);
        a.SetCurSel(A::kIdDisponibles, -1);
        a.SetCurSel(A::kIdSeleccionadas, -1);
      } else {
        // Entries chosen in both stream lists, but no area.
        d.Choose(A::kIdDisponibles, 0);
        d.Choose(A::kIdSeleccionadas, 0);
      }
      for (int i = 0; i < 3; ++i) antes[i] = Lineas(a, listas[i]);
      d.Click(c.boton);
      for (int i = 0; i < 3; ++i) despues[i] = Lineas(a, listas[i]);
      // Centro keeps its member so that OK deletes nothing.
      d.Choose(A::kIdAreas, 1);
      // Entry 0 of the free list is stream index 3, the only free stream, hence m_area 1 for it
      // below.
      d.Choose(A::kIdDisponibles, 0);
      d.Click(A::kIdMeter);
      d.Ok();
    }));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(despues[i], antes[i]) << i;
    EXPECT_EQ(runner_.Log().size(), 1u);  // no colour chooser, no message
    const CDiagrama& r = datos_.modelo;
    EXPECT_EQ(r.m_corrientes[0].m_area, 0);
    EXPECT_EQ(r.m_corrientes[1].m_area, 2);
    EXPECT_EQ(r.m_corrientes[2].m_area, 2);
    EXPECT_EQ(r.m_corrientes[3].m_area, 1);
    // The utility is never moved in any case, so it stays outside every area (-1).
    EXPECT_EQ(r.m_servicios[0].m_area, -1);
    // None of the buttons tried here showed an area.
    for (const CAreaIntegridad& x : r.m_areas) EXPECT_EQ(x.mostrada, 0);
  }
}

TEST_F(AreasIntegridad, UnaDivisionEntraYSaleEnteraYSeListaUnaVez) {
  // Streams 1-3 make split 0 (in Norte already), 5-7 split 1; the second
  // split's record names stream 6 first.
  CDiagrama m = Problema({"A", "P1", "P2", "P3", "B", "Q1", "Q2", "Q3", "C"});
  // A split is marked twice: by each member's m_split and by the record's ramas list.
  for (int i : {1, 2, 3}) m.m_corrientes[static_cast<std::size_t>(i)].m_split = 0;
  for (int i : {5, 6, 7}) m.m_corrientes[static_cast<std::size_t>(i)].m_split = 1;
  m.m_bifurcadas.resize(2);
  m.m_bifurcadas[0].ramas = {1, 2, 3};
  m.m_bifurcadas[1].ramas = {6, 5, 7};
  m.AddArea("Norte", MakeRgb(200, 0, 0));
  m.AddArea("Sur", MakeRgb(0, 0, 200));
  Meter(m, 0, {1, 2, 3});
  Lista disponibles, sur, deVuelta;
  EXPECT_TRUE(Correr(m, [&](Driver& d) {
    A& a = Dlg(d);
    // Split 0 is absent because it already sits in Norte; split 1 appears once, under its first
    // stream in list order, "6 Q1" (index 5), even though its record names index 6 first.
    EXPECT_EQ(Lineas(a, A::kIdDisponibles), (Lista{"1 A", "5 B", "6 Q1", "9 C", "S1 Vapor"}));
    d.Choose(A::kIdAreas, 1);
    // Entry 2 of the free list is "6 Q1", so clicking Meter moves all of split 1 into Sur.
    d.Choose(A::kIdDisponibles, 2);
    d.Click(A::kIdMeter);
    disponibles = Lineas(a, A::kIdDisponibles);
    sur = Lineas(a, A::kIdSeleccionadas);
    // Out and in again: still one entry, one set of members.
    d.Choose(A::kIdSeleccionadas, 0);
    d.Click(A::kIdSacar);
    deVuelta = Lineas(a, A::kIdDisponibles);
    d.Choose(A::kIdDisponibles, 2);
    d.Click(A::kIdMeter);
    d.Choose(A::kIdAreas, 0);
    EXPECT_EQ(Lineas(a, A::kIdSeleccionadas), Lista{"2 P1"});
    d.Ok();
  }));
  EXPECT_EQ(disponibles, (Lista{"1 A", "5 B", "9 C", "S1 Vapor"}));
  EXPECT_EQ(sur, Lista{"6 Q1"});
  EXPECT_EQ(deVuelta, (Lista{"1 A", "5 B", "6 Q1", "9 C", "S1 Vapor"}));
  const CDiagrama& r = datos_.modelo;
  for (int i = 0; i < r.GetNumCorrientes(); ++i) {
    // Indices 1..3 belong to Norte (0), 5..7 to Sur (1), and the rest to no area (-1).
    const int area = i >= 1 && i <= 3 ? 0 : i >= 5 && i <= 7 ? 1 : -1;
    EXPECT_EQ(r.m_corrientes[static_cast<std::size_t>(i)].m_area, area) << i;
  }
  EXPECT_EQ(Refs(r.m_areas[0].corrientes.begin(), r.m_areas[0].corrientes.end()), (Refs{1, 2, 3}));
  // Sur's members are in index order 5, 6, 7, not the record's 6, 5, 7.
  EXPECT_EQ(Refs(r.m_areas[1].corrientes.begin(), r.m_areas[1].corrientes.end()), (Refs{5, 6, 7}));
}

TEST_F(AreasIntegridad, MostrarDosAreasYLuegoTodas) {
  Lista dos, todas;
  std::vector<Rgb> colores;
  int columnas = 0;
  EXPECT_TRUE(Correr(TresAreas(), [&](Driver& d) {
    A& a = Dlg(d);
    // Norte, then Sur, are shown; the visible list replaces "Diagrama completo" with the shown
    // areas in area order, each in its own colour.
    d.Choose(A::kIdAreas, 0);
    d.Click(A::kIdMostrarSeleccionada);
    d.Choose(A::kIdAreas, 2);
    d.Click(A::kIdMostrarSeleccionada);
    dos = Lineas(a, A::kIdVisibles);
    for (int i = 0; i < a.Count(A::kIdVisibles); ++i) colores.push_back(a.ItemColor(A::kIdVisibles, i));
    EXPECT_EQ(a.CurSel(A::kIdAreas), 2);
    // The table still divides the whole problem: Norte, Sur and the rest.
    columnas = a.Get<Celdix>(A::kIdTabla)->Cols();
    d.Grab(Png("mostrar"));
    // MostrarTodas brings back "Diagrama completo" and clears the earlier flags; only Centro,
    // shown after it, keeps mostrada 1.
    d.Click(A::kIdMostrarTodas);
    todas = Lineas(a, A::kIdVisibles);
    d.Choose(A::kIdAreas, 1);
    d.Click(A::kIdMostrarSeleccionada);
    d.Choose(A::kIdDisponibles, 0);
    d.Click(A::kIdMeter);
    d.Ok();
  }));
  EXPECT_EQ(dos, (Lista{"1 Norte", "3 Sur"}));
  EXPECT_EQ(colores, (std::vector<Rgb>{MakeRgb(200, 0, 0), MakeRgb(0, 0, 200)}));
  EXPECT_EQ(todas, Lista{"Diagrama completo"});
  EXPECT_EQ(columnas, 6);  // labels, Sin Dividir, Norte, Sur, Restantes, Dividido
  // The shown flags survive every refill of the table, which leaves no area
  // of its own behind.
  const CDiagrama& r = datos_.modelo;
  ASSERT_EQ(r.m_areas.size(), 3u);
  EXPECT_EQ(r.m_areas[0].mostrada, 0);
  EXPECT_EQ(r.m_areas[1].mostrada, 1);
  EXPECT_EQ(r.m_areas[2].mostrada, 0);
  EXPECT_EQ(r.m_areas[2].GetNombre(), "Sur");
}

TEST_F(AreasIntegridad, EnterGuardaElNombreYElDialogoSigueAbierto) {
  bool abierto = false;
  int foco = 0;
  Lista areas;
  EXPECT_TRUE(Correr(TresAreas(), [&](Driver& d) {
    A& a = Dlg(d);
    d.Choose(A::kIdAreas, 2);
    // Enter here stores the typed name on the current area instead of accepting the dialog, and
    // focus goes back to the area list.
    d.Type(A::kIdNombre, "Planta Baja");
    d.Enter();
    abierto = a.IsOpen();
    foco = a.FocusedId();
    areas = Lineas(a, A::kIdAreas);
    d.Choose(A::kIdAreas, 1);
    d.Choose(A::kIdDisponibles, 0);
    d.Click(A::kIdMeter);
    d.Ok();
  }));
  EXPECT_TRUE(abierto);
  EXPECT_EQ(foco, A::kIdAreas);
  EXPECT_EQ(areas, (Lista{"1 Norte", "2 Centro", "3 Planta Baja"}));
  EXPECT_EQ(datos_.modelo.m_areas[2].GetNombre(), "Planta Baja");
}

TEST_F(AreasIntegridad, CambiarColorPorElSelectorDeColores) {
  EXPECT_TRUE(Correr(TresAreas(), [&](Driver& d) {
    A& a = Dlg(d);
    d.Choose(A::kIdAreas, 0);
    // The chooser's answer has to be queued before the click; the chooser's log entry carries the
    // area's starting colour as text.
    runner_.ScriptColor(MakeRgb(10, 20, 30));
    d.Click(A::kIdCambiarColor);
    EXPECT_EQ(a.ItemColor(A::kIdAreas, 0), MakeRgb(10, 20, 30));
    d.Choose(A::kIdAreas, 2);
    runner_.ScriptColor(std::nullopt);  // the chooser cancelled
    d.Click(A::kIdCambiarColor);
    EXPECT_EQ(a.ItemColor(A::kIdAreas, 2), MakeRgb(0, 0, 200));
    d.Choose(A::kIdAreas, 1);
    d.Choose(A::kIdDisponibles, 0);
    d.Click(A::kIdMeter);
    d.Ok();
  }));
  // The log holds the dialog and both chooser runs, the cancelled one included.
  ASSERT_EQ(runner_.Log().size(), 3u);
  EXPECT_EQ(runner_.Log()[1].kind, RunRecord::Kind::Color);
  EXPECT_EQ(runner_.Log()[1].text, std::to_string(MakeRgb(200, 0, 0)));
  EXPECT_EQ(datos_.modelo.m_areas[0].color, MakeRgb(10, 20, 30));
  EXPECT_EQ(datos_.modelo.m_areas[2].color, MakeRgb(0, 0, 200));
}

TEST_F(AreasIntegridad, AceptarBorraElAreaVaciaYRenumeraLasSiguientes) {
  // OK alone deletes Centro; the message names it by its number before deletion ("2 Centro"), Sur
  // moves to index 1 and its streams follow, and stream 3 stays -1.
  EXPECT_TRUE(Correr(TresAreas(), [](Driver& d) { d.Ok(); }));
  ASSERT_EQ(runner_.Log().size(), 2u);
  EXPECT_EQ(runner_.Log()[1].text,
            "El área de integridad 2 Centro no contiene ninguna corriente.\n"
            "Por lo tanto, será eliminada.");
  EXPECT_EQ(runner_.Log()[1].icon, MsgIcon::Information);
  const CDiagrama& r = datos_.modelo;
  ASSERT_EQ(r.m_areas.size(), 2u);
  EXPECT_EQ(r.m_areas[1].GetNombre(), "Sur");
  EXPECT_EQ(r.m_corrientes[0].m_area, 0);
  EXPECT_EQ(r.m_corrientes[1].m_area, 1);
  EXPECT_EQ(r.m_corrientes[2].m_area, 1);
  EXPECT_EQ(r.m_corrientes[3].m_area, -1);
}

TEST_F(AreasIntegridad, SeleccionadasEnOrdenDeTextoConLosServiciosAlFinal) {
  CDiagrama m = Problema({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"});
  m.AddArea("Norte", MakeRgb(200, 0, 0));
  // The members are put in the order utility, 1, 9.
  Meter(m, 0, {kRefServicio, 1, 9});
  Lista seleccionadas;
  Refs refs;
  EXPECT_TRUE(Correr(m, [&](Driver& d) {
    A& a = Dlg(d);
    d.Choose(A::kIdAreas, 0);
    seleccionadas = Lineas(a, A::kIdSeleccionadas);
    refs = a.Seleccionadas();
    d.Grab(Png("ordenadas"));
    d.Ok();
  }));
  // The lines sort as text, so "10 j" comes before "2 b", with utilities last; Seleccionadas and
  // the saved members take that same order.
  EXPECT_EQ(seleccionadas, (Lista{"10 j", "2 b", "S1 Vapor"}));
  EXPECT_EQ(refs, (Refs{9, 1, kRefServicio}));
  // The members follow the list.
  EXPECT_EQ(Refs(datos_.modelo.m_areas[0].corrientes.begin(),
                 datos_.modelo.m_areas[0].corrientes.end()),
            (Refs{9, 1, kRefServicio}));
}

// Over random documents past 1000 streams, with a split that reaches past
// stream 1000 and one that does not, and random moves into an area: an
// entry goes in exactly when the file names it and every stream of its
// split; otherwise it stays, with the message. What OK hands back saves
// and reads back.
TEST_F(AreasIntegridad, SoloEntraEnUnAreaLoQueElArchivoPuedeGuardar) {
  for (unsigned semilla = 1; semilla <= 3; ++semilla) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    std::mt19937 azar(semilla);
    // n is 1001 to 1003, so indices of 1000 and above always exist.
    const int n = 1001 + static_cast<int>(azar() % 3);
    Lista nombres;
    for (int i = 0; i < n; ++i) nombres.push_back("C" + std::to_string(i + 1));
    CDiagrama m = Problema(nombres);
    // Split 0 joins a stream below 1000 with one past it; split 1 two
    // streams below.
    const int a = 990 + static_cast<int>(azar() % 10), b = 1000 + static_cast<int>(azar() % (n - 1000));
    // c is 0..399 and e is 500..899, so split 1 never touches a or b and lies wholly below 1000.
    const int c = static_cast<int>(azar() % 400), e = 500 + static_cast<int>(azar() % 400);
    m.m_bifurcadas.resize(2);
    m.m_bifurcadas[0].ramas = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)};
    m.m_bifurcadas[1].ramas = {static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(e)};
    for (int i : {a, b}) m.m_corrientes[static_cast<std::size_t>(i)].m_split = 0;
    for (int i : {c, e}) m.m_corrientes[static_cast<std::size_t>(i)].m_split = 1;
    // Utilities can always be saved; split 0 never can, because b reaches past 1000; any other
    // stream can only when its index is below 1000.
    auto guardable = [&](std::int32_t r) {
      if (EsServicio(r)) return true;
      if (r == a || r == b) return false;
      return r < 1000;
    };
    EXPECT_TRUE(Correr(m, [&](Driver& d) {
      A& dlg = Dlg(d);
      // The new area becomes the current one and receives every move.
      d.Click(A::kIdNueva);
      std::size_t mensajes = runner_.Log().size();
      for (int paso = 0; paso < 6; ++paso) {
        const Refs antes = dlg.Disponibles();
        ASSERT_FALSE(antes.empty());
        // Mostly the streams about 1000, at times any entry.
        int i = static_cast<int>(antes.size()) - 1 - static_cast<int>(azar() % 16);
        if (azar() % 3 == 0) i = static_cast<int>(azar() % antes.size());
        i = std::max(i, 0);
        const std::int32_t ref = antes[static_cast<std::size_t>(i)];
        d.Choose(A::kIdDisponibles, i);
        d.Click(A::kIdMeter);
        const Refs despues = dlg.Disponibles();
        // A ref that is no longer offered went into the area.
        const bool dentro = std::find(despues.begin(), despues.end(), ref) == despues.end();
        EXPECT_EQ(dentro, guardable(ref)) << ref;
        // A refused ref adds exactly one message and an accepted one adds none; the baseline is
        // reset after every step.
        EXPECT_EQ(runner_.Log().size(), mensajes + (guardable(ref) ? 0u : 1u)) << ref;
        if (!guardable(ref)) {
          EXPECT_EQ(runner_.Log().back().text, kMsgAreaNoGuardable);
          EXPECT_EQ(despues, antes);
        }
        mensajes = runner_.Log().size();
      }
      d.Ok();
    }));
    CDiagrama r = datos_.modelo;
    // If every move was refused, OK deletes the empty area and m_areas is empty, so the loop has
    // nothing to check.
    for (std::int32_t ref : r.m_areas.empty() ? std::vector<std::uint32_t>{}
                                              : r.m_areas[0].corrientes)
      EXPECT_TRUE(guardable(static_cast<std::int32_t>(ref))) << ref;
    // Saving and reloading what OK handed back must work without throwing and keep the same number
    // of areas.
    MarcoDocumento marco;
    std::vector<std::uint8_t> bytes;
    ASSERT_NO_THROW(bytes = GuardarDocumento(marco, r));
    CDiagrama leido;
    ASSERT_NO_THROW(CargarDocumento(bytes, marco, leido));
    EXPECT_EQ(leido.m_areas.size(), r.m_areas.size());
  }
}

}  // namespace
}  // namespace vardo::prueba
