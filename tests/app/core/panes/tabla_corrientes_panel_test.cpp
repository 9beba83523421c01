// The docked streams table without its window: the rows it shows, the change
// a cell edit, a paste, a new row or a deleted row makes, and that change
// reaching the document's current model even when the table's copy is stale.
#include "app/core/panes/tabla_corrientes_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "app/core/document/documento.h"
#include "model/bifurcacion_edicion.h"
#include "model/cambiador.h"
#include "model/constantes.h"
#include "tests/app/core/document/ejemplo_archivo.h"
#include "tests/comun/problemas.h"
#include "tests/comun/puertos_prueba.h"

namespace vardo {
namespace {

// The grid's data rows as the pane fills them from d.
CeldasTablaCorrientes Celdas(const CDiagrama& d) {
  // Only the text of each row is kept; the colours and read-only flags that FilasTablaCorrientes
  // also gives are dropped, so this grid matches what DetectarCambio and AplicarEventoTabla are
  // handed.
  CeldasTablaCorrientes c;
  for (const FilaTablaCorrientes& f : FilasTablaCorrientes(d)) c.push_back(f.celdas);
  return c;
}

// A copy of the table with one cell typed over.
CeldasTablaCorrientes Editada(const CDiagrama& d, int fila, int col, const std::string& texto) {
  // Starts from the grid as d would show it, so exactly one cell differs from the shown model;
  // fila is a 0-based data row and col one of the kCol indices.
  CeldasTablaCorrientes c = Celdas(d);
  c[static_cast<std::size_t>(fila)][static_cast<std::size_t>(col)] = texto;
  return c;
}

// i must be a valid stream index; tests use it both on a model and on the pane's recorded copy.
const CCorriente& S(const CDiagrama& d, int i) { return d.m_corrientes[static_cast<std::size_t>(i)]; }

TEST(FilasTablaCorrientes, TextosSoloLecturaYColores) {
  // The four computed-free streams plus the three of the example file give seven rows, so every
  // heat kind appears at least once.
  CDiagrama d = prueba::CuatroCorrientesSinCalcular();
  d.m_corrientes[0].SetNombre("Alimentación");
  const CDiagrama ejemplo = prueba::CargarEjemplo("latente_y_tabla.vdo");
  for (const CCorriente& s : ejemplo.m_corrientes) d.m_corrientes.push_back(s);

  const std::vector<FilaTablaCorrientes> filas = FilasTablaCorrientes(d);
  ASSERT_EQ(filas.size(), 7u);
  using Celdas8 = std::array<std::string, kColumnasTablaCorrientes>;
  // Cells run number, name, kind, heat type, T1, T2, H, m·cp. Row 1 spans 293.15 to 408.15 K at
  // m·cp 2, so H = 115 × 2 = 230; row 2 falls from 443.15 to 333.15 K at 3, so H = -110 × 3 =
  // -330, a hot stream's heat being shown negative.
  EXPECT_EQ(filas[0].celdas,
            (Celdas8{"1", "Alimentación", "Fría", "Sensible", "293.15", "408.15", "230.", "2."}));
  EXPECT_EQ(filas[1].celdas, (Celdas8{"2", "", "Caliente", "Sensible", "443.15", "333.15", "-330.", "3."}));
  EXPECT_EQ(filas[0].color, kColorFilaFria);
  EXPECT_EQ(filas[1].color, kColorFilaCaliente);

  // Read-only cells by kind: sensible, latent, table stream.
  struct Caso {
    const char* tipoCalor;
    std::array<bool, kColumnasTablaCorrientes> soloLectura;
  };
  // By position: the number cell is read-only in every row; a sensible row's kind cell is
  // read-only; a latent row instead locks T2 and m·cp; a table stream leaves only its name
  // editable.
  const Caso casos[] = {
      {"Sensible", {true, false, true, false, false, false, false, false}},
      {"Latente", {true, false, false, false, false, true, false, true}},
      {"No Lineal", {true, false, true, true, true, true, true, true}},
  };
  for (const Caso& c : casos) {
    bool visto = false;
    for (const FilaTablaCorrientes& f : filas) {
      if (f.celdas[kColTipoCalor] != c.tipoCalor) continue;
      visto = true;
      EXPECT_EQ(f.soloLectura, c.soloLectura) << c.tipoCalor << " row " << f.celdas[0];
      if (std::string(c.tipoCalor) == "Latente") {
        // A latent stream has no m·cp to show, so the cell holds a dash.
        EXPECT_EQ(f.celdas[kColMcp], "-");
      }
    }
    EXPECT_TRUE(visto) << c.tipoCalor;
  }
  // An empty model yields no rows at all.
  EXPECT_TRUE(FilasTablaCorrientes(CDiagrama()).empty());
}

// A latent stream with its supply at 0 K.
CDiagrama ConLatenteEnCero() {
  CDiagrama d = prueba::CuatroCorrientesSinCalcular();
  // This fifth stream becomes row 4; the cases below show it as cold, latent and carrying 50 of
  // heat, with both temperatures at 0 K.
  d.AddCorriente(0.0, 0.0, 50.0, 1, 1);
  return d;
}

TEST(EdicionTablaCorrientes, CadaCeldaCambiaLoSuyo) {
  struct Caso {
    const char* que;
    int fila, col;
    std::string texto;
    bool cambia;
    std::function<void(const CCorriente&)> comprobar;
  };
  // Row 2 spans 110 K, so the stored heat of -500 gives m·cp 500 / 110 while the stream stays hot.
  const Caso casos[] = {
      {"a hot stream's H of 500 is stored negative", 1, kColH, "500", true,
       [](const CCorriente& s) {
         EXPECT_DOUBLE_EQ(s.GetH(kTSentinel, 1), -500.0);
         EXPECT_EQ(s.m_fria, 0);
         EXPECT_NEAR(s.m_mcp, 500.0 / 110.0, 1e-12);
       }},
      {"T1 by less than 0.001 K", 0, kColT1, "293.1505", false, nullptr},
      {"T1 by 0.002 K", 0, kColT1, "293.152", true,
       [](const CCorriente& s) {
         EXPECT_DOUBLE_EQ(s.GetT1(), 293.152);
         // m·cp 2 is kept and H follows the new span: (408.15 - 293.152) × 2.
         EXPECT_NEAR(s.GetH(kTSentinel, 1), (408.15 - 293.152) * 2.0, 1e-9);
       }},
      {"T2 below T1 makes a cold stream hot", 0, kColT2, "250", true,
       [](const CCorriente& s) {
         EXPECT_EQ(s.m_fria, 0);
         // The sign of H follows T2 - T1: (250 - 293.15) × 2 = -86.3, so the stream turns hot.
         EXPECT_NEAR(s.GetH(kTSentinel, 1), (250.0 - 293.15) * 2.0, 1e-9);
       }},
      {"m·cp", 2, kColMcp, "5", true,
       [](const CCorriente& s) { EXPECT_NEAR(s.GetH(kTSentinel, 1), 60.0 * 5.0, 1e-9); }},
      {"the name", 3, kColDescripcion, "Vapor", true,
       [](const CCorriente& s) { EXPECT_EQ(s.GetNombre(), "Vapor"); }},
      {"a latent stream at 0 K made sensible", 4, kColTipoCalor, "Sensible", true,
       [](const CCorriente& s) {
         EXPECT_EQ(s.m_latente, 0);
         // Made sensible, a stream whose T1 is 0 gets T2 1 and m·cp 0 rather than two equal
         // temperatures.
         EXPECT_DOUBLE_EQ(s.GetT2(), 1.0);
         EXPECT_EQ(s.m_fria, 1);
         EXPECT_EQ(s.m_mcp, 0.0);
       }},
      {"a latent stream turned hot", 4, kColTipo, "Caliente", true,
       [](const CCorriente& s) {
         EXPECT_EQ(s.m_fria, 0);
         // Only the sign flips: the 50 of latent heat is kept as -50.
         EXPECT_DOUBLE_EQ(s.GetH(kTSentinel, 1), -50.0);  // its heat kept
       }},
      {"a latent stream's new T1 moves its target along", 4, kColT1, "373.15", true,
       [](const CCorriente& s) {
         EXPECT_DOUBLE_EQ(s.GetT1(), 373.15);
         EXPECT_DOUBLE_EQ(s.GetT2(), 373.15);
       }},
      {"a sensible stream made latent", 0, kColTipoCalor, "Latente", true,
       [](const CCorriente& s) {
         EXPECT_EQ(s.m_latente, 1);
         // A latent stream's T2 is pinned to its T1 and its m·cp set to kCpLatente.
         EXPECT_DOUBLE_EQ(s.GetT2(), 293.15);
         EXPECT_EQ(s.m_mcp, kCpLatente);
       }},
      {"text that is no number reads as 0", 2, kColH, "abc", true,
       [](const CCorriente& s) { EXPECT_EQ(s.GetH(kTSentinel, 1), 0.0); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Every case starts from a fresh model; the change is found against the shown copy and applied
    // to an equal one, then all other streams are checked untouched.
    const CDiagrama mostrado = ConLatenteEnCero();
    CDiagrama d = mostrado;
    const auto cambio = DetectarCambio(mostrado, Editada(mostrado, c.fila, c.col, c.texto));
    ASSERT_EQ(cambio.has_value(), c.cambia);
    if (!c.cambia) continue;
    EXPECT_EQ(cambio->corriente, c.fila);
    ASSERT_TRUE(AplicarCambio(d, *cambio));
    c.comprobar(S(d, c.fila));
    // The other streams are as they were.
    for (int i = 0; i < d.GetNumCorrientes(); ++i)
      if (i != c.fila) {
        EXPECT_EQ(S(d, i).GetH(kTSentinel, 1), S(mostrado, i).GetH(kTSentinel, 1));
      }
  }
}

TEST(EdicionTablaCorrientes, SoloCuentanLasCeldasEscritasYLaUltimaFila) {
  // Heat that seven digits cannot hold: 1 234 567.891 kW over 100 K.
  CDiagrama mostrado = prueba::CuatroCorrientesSinCalcular();
  // 12345.67891 over 100 K is 1 234 567.891 kW, which the H cell rounds to seven digits.
  mostrado.AddCorriente(300.0, 400.0, 12345.67891, 1, 0);
  EXPECT_EQ(Celdas(mostrado)[4][kColH], "1234568.");
  // The unchanged grid yields no change, so a rounded cell is compared as text and not read back
  // as a new value.
  EXPECT_FALSE(DetectarCambio(mostrado, Celdas(mostrado)).has_value());
  // Its m·cp edited: the rounded H cell is no change of its own.
  auto cambio = DetectarCambio(mostrado, Editada(mostrado, 4, kColMcp, "10"));
  ASSERT_TRUE(cambio.has_value());
  // The H cell still shows its rounded text, yet the change is reported as an m·cp edit alone.
  EXPECT_EQ(cambio->campo, CambioCorriente::kMcp);
  // Two rows edited: the last one is taken.
  CeldasTablaCorrientes c = Editada(mostrado, 1, kColDescripcion, "H2");
  c[3][kColDescripcion] = "H4";
  cambio = DetectarCambio(mostrado, c);
  ASSERT_TRUE(cambio.has_value());
  // With several rows differing only the last one is returned; earlier edits are lost.
  EXPECT_EQ(cambio->corriente, 3);
  EXPECT_EQ(cambio->nombre, "H4");
}

// The document with the four-stream design, its targets and panes recorded.
class EventosTabla : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same recorder serves as status bar and DT min field; every port records what the
    // document sends it.
    PuertosDocumento p;
    p.ui = &ui;
    p.estado = &estado;
    p.campoDTMin = &estado;
    p.paneles = &paneles;
    p.vistas = &vistas;
    p.visor = &visor;
    doc.SetPuertos(p);
    doc.m_Diagrama = prueba::DisenoCuatroCorrientes();
    // Two utilities are added so a deletion made elsewhere can be seen to survive a table edit.
    doc.m_Diagrama.m_servicios.push_back(prueba::ServicioLatente(500, 20, 0));
    doc.m_Diagrama.m_servicios.push_back(prueba::ServicioLatente(280, 60, 1));
    for (std::size_t i = 0; i < doc.m_Diagrama.m_cambiadores.size(); ++i)
      doc.m_Diagrama.m_cambiadores[i].rectCaliente = Rect{1000, -2000, 1650, -2650};
    // The pane's copy, as the last refresh left it.
    mostrado = doc.m_Diagrama;
  }
  CDiagrama& M() { return doc.m_Diagrama; }

  class Visor : public PuertoVisorObjetos {
   public:
    std::int32_t GetAreaSeleccionada() const override { return -1; }
    // Records the selection type and the stream selected at the moment of the call.
    void SeleccionarObjeto(const CDiagrama& m, int tipo, bool) override {
      tipos.push_back(tipo);
      corriente = m.m_corrienteSel;
    }
    std::vector<int> tipos;
    std::int32_t corriente = -1;
  };
  class Vistas : public VistasGrabadas {
   public:
    int TipoSeleccion() const override { return tipo; }
    void SetTipoSeleccion(int t) override { tipo = t; }
    int tipo = kSelNada;
  };

  RecordingUiPort ui;
  EstadoGrabado estado;
  PanelesGrabados paneles;
  Vistas vistas;
  Visor visor;
  CVardoDoc doc;
  CDiagrama mostrado;
};

TEST_F(EventosTabla, UnaEdicionSobreUnaCopiaViejaGuardaLoQueOtrosCambiaron) {
  // Commands that refresh nothing: the cascade dialog's DT min, a utility
  // deletion, an exchanger dragged.
  M().SetDTMin(15.0);
  // These changes go straight to the model and add no undo step, like commands that refresh
  // nothing.
  M().BorrarServicio(0);
  M().m_cambiadores[2].rectCaliente = Rect{4000, -2000, 4650, -2650};
  const int llamadas = paneles.llamadasTabla;

  // The edit is made on the stale copy; only the H of row 2 must reach the current model.
  ASSERT_TRUE(AplicarEventoTabla(doc, mostrado, Editada(mostrado, 1, kColH, "500"),
                                 EventoTablaCorrientes::kModificada));
  EXPECT_DOUBLE_EQ(S(M(), 1).GetH(kTSentinel, 1), -500.0);
  EXPECT_EQ(M().m_dtMin, 15.0);
  EXPECT_EQ(M().GetNumServicios(), 1);
  EXPECT_EQ(M().m_cambiadores[2].rectCaliente.left, 4000);
  EXPECT_EQ(M().GetNumCambiadores(), 6);
  // One undo step, modified, charts stale, and the panes refreshed with it.
  EXPECT_EQ(doc.NumDeshacer(), 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.m_bRedibujar);
  EXPECT_GT(paneles.llamadasTabla, llamadas);
  EXPECT_DOUBLE_EQ(S(paneles.tabla, 1).GetH(kTSentinel, 1), -500.0);
  // The DT min field shows 15, so the refresh ran against the current model, not the stale copy.
  EXPECT_EQ(estado.dtMin, "15.");
  // Undo brings the old heat back, and the other changes stay.
  ASSERT_TRUE(doc.Deshacer());
  // Only the edit was recorded: undo restores -330 while the utility deletion stays.
  EXPECT_DOUBLE_EQ(S(M(), 1).GetH(kTSentinel, 1), -330.0);
  EXPECT_EQ(M().GetNumServicios(), 1);
}

TEST_F(EventosTabla, FilasQueElDocumentoYaNoTieneNoCambianNada) {
  // Two streams deleted elsewhere; the pane still shows four.
  M().BorrarCorriente(3);
  M().BorrarCorriente(2);
  // The whole model serialized, so any change at all, not just the fields checked, would show up.
  const std::vector<std::uint8_t> antes = [&] {
    Archive ar;
    M().Serialize(ar);
    return ar.Bytes();
  }();
  struct Caso {
    const char* que;
    CeldasTablaCorrientes filas;
    EventoTablaCorrientes evento;
  };
  CeldasTablaCorrientes sinCuarta = Celdas(mostrado);
  sinCuarta.pop_back();
  CeldasTablaCorrientes sinTercera = Celdas(mostrado);
  sinTercera.erase(sinTercera.begin() + 2);
  const Caso casos[] = {
      {"edit of row 4", Editada(mostrado, 3, kColH, "-99"), EventoTablaCorrientes::kModificada},
      {"edit of row 3", Editada(mostrado, 2, kColDescripcion, "x"), EventoTablaCorrientes::kModificada},
      {"row 4 deleted", sinCuarta, EventoTablaCorrientes::kBorrarLinea},
      {"row 3 deleted", sinTercera, EventoTablaCorrientes::kBorrarLinea},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Rows 3 and 4 name streams the document no longer has, so neither an edit nor a deletion may
    // touch the model or the undo stack.
    EXPECT_FALSE(AplicarEventoTabla(doc, mostrado, c.filas, c.evento));
    Archive ar;
    M().Serialize(ar);
    EXPECT_EQ(ar.Bytes(), antes);
    EXPECT_EQ(doc.NumDeshacer(), 0);
    EXPECT_FALSE(doc.IsModified());
  }
  // The click on the header row or past the streams selects nothing.
  for (int fila : {0, 3, 4}) {
    // Row numbers here are 1-based with 0 the header; rows 3 and 4 would name the deleted streams.
    EXPECT_FALSE(SeleccionarFilaTabla(doc, fila)) << fila;
    EXPECT_TRUE(visor.tipos.empty());
  }
}

TEST_F(EventosTabla, BorrarUnaFilaBorraSuCorrienteYRefresca) {
  struct Caso {
    const char* que;
    int filaQuitada;  // 0-based data row taken out of the grid
    std::int32_t borrada;
  };
  const Caso casos[] = {{"a middle row", 2, 2}, {"the first row", 0, 0}, {"the last row", 3, 3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // SetUp resets the model and copy but not the document's undo stack or flag, hence steps are
    // counted relative to pasos and the modified flag is cleared at the end.
    SetUp();
    paneles = PanelesGrabados();
    CeldasTablaCorrientes filas = Celdas(mostrado);
    filas.erase(filas.begin() + c.filaQuitada);
    // The deleted stream is found by comparing the shorter grid with the model.
    EXPECT_EQ(CorrienteBorrada(M(), filas), c.borrada);
    // The stream checked is the last one, or the first when the last goes; after the deletion the
    // last one moves down to index 2.
    const double sobrevivienteH = S(M(), c.borrada == 3 ? 0 : 3).GetH(kTSentinel, 1);
    const int pasos = doc.NumDeshacer();
    ASSERT_TRUE(AplicarEventoTabla(doc, mostrado, filas, EventoTablaCorrientes::kBorrarLinea));
    ASSERT_EQ(M().GetNumCorrientes(), 3);
    EXPECT_EQ(S(M(), c.borrada == 3 ? 0 : 2).GetH(kTSentinel, 1), sobrevivienteH);
    // Its exchangers went with it; the rest still name existing streams.
    for (const CCambiador& e : M().m_cambiadores)
      for (std::int32_t ref : {e.ladoCaliente.ref, e.ladoFrio.ref})
        EXPECT_TRUE(ref == kRefGenerico || M().RefValida(ref));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.NumDeshacer(), pasos + 1);
    EXPECT_EQ(paneles.tabla.GetNumCorrientes(), 3);
    doc.SetModifiedFlag(false);
  }
}

TEST_F(EventosTabla, NuevaLineaYPegado) {
  ASSERT_TRUE(AplicarEventoTabla(doc, mostrado, Celdas(mostrado), EventoTablaCorrientes::kNuevaLinea));
  ASSERT_EQ(M().GetNumCorrientes(), 5);
  // A new row is a cold sensible stream from 0 to 1 K, so its two temperatures differ.
  EXPECT_EQ(S(M(), 4).GetT1(), 0.0);
  EXPECT_EQ(S(M(), 4).GetT2(), 1.0);
  EXPECT_EQ(S(M(), 4).m_fria, 1);
  EXPECT_EQ(S(M(), 4).m_latente, 0);
  EXPECT_EQ(doc.NumDeshacer(), 1);

  // A paste over rows 2 and 3 and two rows more than the streams: default
  // streams are appended first, untouched rows keep their exact values.
  mostrado = M();
  // A later DT min change that the paste must keep even though it works from the copy.
  M().SetDTMin(12.0);  // changed elsewhere since
  CeldasTablaCorrientes filas = Celdas(mostrado);
  filas[1] = {"2", "Gases", "Caliente", "Sensible", "500", "400", "0", "2"};
  filas[2] = {"3", "Agua", "Fría", "Sensible", "300", "350", "-100", "7"};
  // These two rows exceed the streams, so two default streams are appended before the pasted text
  // is read.
  filas.push_back({"", "Vapor", "Caliente", "Latente", "420", "", "300", ""});
  filas.push_back({"", "Aire", "Fría", "Sensible", "350", "300", "", "3"});
  const double h1 = S(M(), 0).GetH(kTSentinel, 1);
  ASSERT_TRUE(AplicarEventoTabla(doc, mostrado, filas, EventoTablaCorrientes::kPegada));
  ASSERT_EQ(M().GetNumCorrientes(), 7);
  EXPECT_EQ(S(M(), 0).GetH(kTSentinel, 1), h1);
  struct Esperado {
    int i;
    const char* nombre;
    int fria;
    double h;
  };
  const Esperado esperados[] = {
      {1, "Gases", 0, -200.0},  // H 0: m·cp 2 over 100 K
      {2, "Agua", 1, 100.0},    // H given, signed as a cold stream
      {5, "Vapor", 0, -300.0},  // latent, hot by its type
      {6, "Aire", 0, -150.0},   // T1 > T2: hot
  };
  for (const Esperado& e : esperados) {
    SCOPED_TRACE(e.nombre);
    EXPECT_EQ(S(M(), e.i).GetNombre(), e.nombre);
    EXPECT_EQ(S(M(), e.i).m_fria, e.fria);
    EXPECT_NEAR(S(M(), e.i).GetH(kTSentinel, 1), e.h, 1e-9);
  }
  EXPECT_EQ(S(M(), 5).m_latente, 1);
  EXPECT_EQ(S(M(), 5).GetT2(), 420.0);
  EXPECT_NEAR(S(M(), 2).m_mcp, 2.0, 1e-12);
  EXPECT_EQ(M().m_dtMin, 12.0);
  // The new line and the paste are one undo step each.
  EXPECT_EQ(doc.NumDeshacer(), 2);
}

TEST_F(EventosTabla, ClicSeleccionaLaCorrienteDeLaFila) {
  M().SeleccionarCambiador(1);
  vistas.tipo = kSelCambiador;
  M().m_cambiadorResaltado = 2;
  const int repintados = vistas.actualizaciones;
  // Row 3 is the third data row, stream 2; selecting it clears the exchanger selection and
  // highlight.
  ASSERT_TRUE(SeleccionarFilaTabla(doc, 3));
  EXPECT_EQ(M().m_corrienteSel, 2);
  EXPECT_EQ(vistas.tipo, kSelCorriente);
  EXPECT_EQ(M().m_cambiadorResaltado, -1);
  EXPECT_NE(M().m_cambiadores[1].color, kColorSeleccion);
  EXPECT_GT(vistas.actualizaciones, repintados);
  // The viewer is told once, with the stream already selected in the model.
  EXPECT_EQ(visor.tipos, std::vector<int>{kSelCorriente});
  EXPECT_EQ(visor.corriente, 2);
  EXPECT_EQ(doc.NumDeshacer(), 0);
  EXPECT_FALSE(doc.IsModified());
}

// The fixture's document is shared by the three cases; the two rejected ones must leave it
// unmodified for the third.
TEST_F(EventosTabla, UnValorQueDaUnCalorNoFinitoOUnaTemperaturaNoPositivaSeRechaza) {
  const struct {
    int col;
    const char* texto;
    const char* mensaje;
  } casos[] = {
      {kColMcp, "1e308", "Con este valor el calor de la corriente no es un número finito."},
      {kColT1, "0", "Introduzca una temperatura mayor que 0 K."},
      {kColMcp, "1.5", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    std::string rechazo;
    const bool hecho = AplicarEventoTabla(doc, mostrado, Editada(mostrado, 0, c.col, c.texto),
                                          EventoTablaCorrientes::kModificada, &rechazo);
    if (c.mensaje) {
      EXPECT_FALSE(hecho);
      EXPECT_EQ(rechazo, c.mensaje);
      EXPECT_EQ(doc.NumDeshacer(), 0);
      EXPECT_FALSE(doc.IsModified());
    } else {
      EXPECT_TRUE(hecho);
      EXPECT_TRUE(rechazo.empty());
      EXPECT_DOUBLE_EQ(S(M(), 0).m_mcp, 1.5);
    }
  }
}

// What the delete-row question names is what the deletion takes: for random
// problems of splits (splits of splits too) and exchangers, every row's
// notice lists exactly the rows whose streams go and counts exactly the
// exchangers that go; a stream that goes alone gets no notice.
TEST(AvisoBorrarFila, NombraLoQueElBorradoSeLleva) {
  // Fixed seeds keep each random problem reproducible.
  for (unsigned semilla = 1; semilla <= 40; ++semilla) {
    SCOPED_TRACE("seed " + std::to_string(semilla));
    std::mt19937 azar(semilla);
    const auto uniforme = [&](double a, double b) {
      return std::uniform_real_distribution<double>(a, b)(azar);
    };
    CDiagrama d = prueba::CuatroCorrientes();
    for (int k = static_cast<int>(azar() % 4); k > 0; --k) {
      const auto i = static_cast<std::int32_t>(azar() % d.m_corrientes.size());
      const CCorriente& s = d.m_corrientes[static_cast<std::size_t>(i)];
      // Streams that cannot be split are skipped, so a problem may end with fewer splits than
      // drawn.
      if (!PuedeBifurcarse(d, i)) continue;
      const double t1 = s.GetT1(), t2 = s.GetT2();
      // Both split temperatures lie strictly inside the stream's span: ta in its first 10–40 %, tb
      // in its 60–90 %.
      const double ta = t1 + (t2 - t1) * uniforme(0.1, 0.4);
      const double tb = t1 + (t2 - t1) * uniforme(0.6, 0.9);
      BifurcarCorriente(d, i, ta, tb, tb, 50, 50);
    }
    // n is fixed after the splits so every exchanger end names an existing stream.
    const auto n = static_cast<std::int32_t>(d.m_corrientes.size());
    for (int k = static_cast<int>(azar() % 7); k > 0; --k) {
      const auto a = static_cast<std::int32_t>(azar() % n);
      const auto b = static_cast<std::int32_t>(azar() % n);
      d.AddCambiador(kModoQ, a, b, kTipoExtremo, 0, 0, 0, kTipoExtremo, 0, 0, 0, 1, 5);
    }
    for (std::int32_t i = 0; i < n; ++i) {
      SCOPED_TRACE("row " + std::to_string(i + 1));
      // Which rows go: each stream named by its row before the deletion.
      CDiagrama despues = d;
      for (std::int32_t k = 0; k < n; ++k)
        despues.m_corrientes[static_cast<std::size_t>(k)].SetNombre(std::to_string(k + 1));
      despues.BorrarCorriente(i);
      std::set<std::string> quedan;
      for (const CCorriente& s : despues.m_corrientes) quedan.insert(s.GetNombre());
      std::vector<std::string> van;
      for (std::int32_t k = 0; k < n; ++k)
        if (!quedan.count(std::to_string(k + 1))) van.push_back(std::to_string(k + 1));
      // The exchangers removed by the deletion, counted by difference.
      const std::size_t cambiadores = d.m_cambiadores.size() - despues.m_cambiadores.size();

      const std::string aviso = AvisoBorrarFila(d, static_cast<std::size_t>(i));
      // A deletion always takes at least its own row.
      ASSERT_FALSE(van.empty());
      if (van.size() == 1 && cambiadores == 0) {
        EXPECT_EQ(aviso, "");
        continue;
      }
      EXPECT_EQ(aviso.rfind("Con la fila " + std::to_string(i + 1) + " ", 0), 0u) << aviso;
      if (van.size() > 1) {
        std::string lista;
        for (std::size_t k = 0; k < van.size(); ++k)
          lista += (k == 0 ? "" : k + 1 == van.size() ? " y " : ", ") + van[k];
        EXPECT_NE(aviso.find("(filas " + lista + ")"), std::string::npos) << aviso;
      } else {
        EXPECT_EQ(aviso.find("filas"), std::string::npos) << aviso;
      }
      const std::string dicho = cambiadores == 0   ? ""
                                : cambiadores == 1 ? "su cambiador."
                                                   : "sus " + std::to_string(cambiadores) +
                                                         " cambiadores.";
      if (cambiadores > 0)
        EXPECT_EQ(aviso.substr(aviso.size() - std::min(aviso.size(), dicho.size())), dicho) << aviso;
      else
        EXPECT_EQ(aviso.find("cambiador"), std::string::npos) << aviso;
    }
  }
}

}  // namespace
}  // namespace vardo
