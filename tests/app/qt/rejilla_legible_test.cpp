// The grid diagram as the user reads it, checked on what the view paints at
// the screen's resolution: one column per exchanger, no circle on another's
// circle, link line, box or label, no text on another, every circle between
// the pinch lines its temperatures call for, and the exchangers'
// temperatures written as the stream ends are. On the samples (also at DT
// min 0 and 0.1, with the utilities shown and an area shown), a split study
// entered through the feasibility window and the exchangers dialog, a latent
// stream at the pinch, an exchanger added by Ctrl+click, and seeded random
// designs.
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QDir>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <random>
#include <sstream>

#include "app/core/document/ids_comandos.h"
#include "app/core/entry/editor_cambiadores.h"
#include "app/core/views/diagrama_rejilla.h"
#include "dialogs/analysis/dlg_anillos.h"
#include "dialogs/analysis/dlg_factibilidad.h"
#include "dialogs/entry/dlg_cambiadores.h"
#include "dialogs/entry/dlg_formato_cambiadores.h"
#include "fixture.h"
#include "model/bifurcacion_edicion.h"
#include "model/constantes.h"
#include "model/documento_archivo.h"
#include "model/red.h"
#include "platform/core/numtext.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/recordedpicture.h"
#include "tests/comun/archivos.h"
#include "tests/comun/kit_listas.h"
#include "tests/comun/maqueta_rejilla.h"
#include "tests/comun/problemas.h"

namespace vardo::prueba {
namespace {

constexpr double kCentesimasPorPulgada = 2540.0;

std::string Unir(const std::vector<std::string>& v) {
  std::ostringstream o;
  for (const std::string& s : v) o << "\n  " << s;
  return o.str();
}

// The faults of a picture recorded at `dpi` (items in 0.01 mm).
std::vector<std::string> Fallos(const std::vector<RecordingDc::Item>& items, double dpi,
                                const CDiagrama& d, const std::set<std::int32_t>& aMano = {}) {
  MeasuringRecordingDc medida(dpi);
  return FallosMaqueta(LeerMaqueta(items, medida, dpi / kCentesimasPorPulgada, d), d, aMano);
}

// The grid drawn on its own at the screen's resolution, as the view lays it
// out.
std::vector<RecordingDc::Item> Pintar(CDiagrama& d, double dpi = 96.0) {
  MeasuringRecordingDc rec(dpi);
  Dibujar(d, rec, kDibujoPantalla);
  return rec.Items();
}

// Duty, temperatures and area of every exchanger.
std::vector<double> Cifras(const CDiagrama& d) {
  std::vector<double> v;
  for (std::size_t i = 0; i < d.m_cambiadores.size(); ++i) {
    const CCambiador& c = d.m_cambiadores[i];
    for (double x : {c.q, c.tEntradaCaliente, c.tSalidaCaliente, c.tEntradaFria, c.tSalidaFria,
                     AreaCambiador(d, static_cast<std::int32_t>(i))})
      v.push_back(x);
  }
  return v;
}

// The pictures stay beside the test's other output, to be looked at.
std::string CarpetaPng() {
  const std::string dir = std::string(VARDO_SALIDA_PRUEBAS) + "/rejilla";
  QDir().mkpath(QString::fromStdString(dir));
  return dir;
}

class RejillaLegible : public AppFixture {
 protected:
  CDiagrama& M() { return Doc()->m_Diagrama; }
  double Dpi() { return Vista()->viewport()->logicalDpiX(); }
  QWidget* Lienzo() { return Vista()->viewport(); }

  void Abrir(const QString& ruta) {
    ASSERT_EQ(Iniciar({ruta}), -1);
    Marco().resize(1400, 1000);
    Marco().show();
    Marco().PrimeraActivacion();
    Procesar();
    ASSERT_EQ(Doc()->m_nModo, kModoRejilla);
  }
  void Cerrar() {
    app_->CerrarTodos();
    Procesar();
    app_.reset();
  }
  // The view's picture has none of the faults; the duties, temperatures
  // and areas are what they were before it was laid out again.
  void Comprobar(const std::string& caso, const std::set<std::int32_t>& aMano = {}) {
    SCOPED_TRACE(caso);
    const std::vector<double> antes = Cifras(M());
    Vista()->Actualizar();
    Procesar();
    const std::vector<std::string> f = Fallos(Vista()->Imagen(), Dpi(), M(), aMano);
    EXPECT_TRUE(f.empty()) << caso << ":" << Unir(f);
    EXPECT_EQ(Cifras(M()), antes) << caso;
  }
  // The area list of the toolbar, chosen with the keyboard.
  void ElegirArea(const QString& texto) {
    auto* combo = Marco().findChild<QComboBox*>(QStringLiteral("areas"));
    if (!combo)
      for (QComboBox* c : Marco().findChildren<QComboBox*>())
        if (c->findText(texto) >= 0) combo = c;
    ASSERT_NE(combo, nullptr);
    const int destino = combo->findText(texto);
    ASSERT_GE(destino, 0) << texto.toStdString();
    combo->setFocus();
    while (combo->currentIndex() != destino) {
      QTest::keyClick(combo, combo->currentIndex() < destino ? Qt::Key_Down : Qt::Key_Up);
      Procesar();
    }
  }
  QPoint Pixel(Point p) {
    const double dx = Lienzo()->logicalDpiX() / kCentesimasPorPulgada;
    const double dy = Lienzo()->logicalDpiY() / kCentesimasPorPulgada;
    return QPoint(static_cast<int>(std::ceil(p.x * dx)) - Vista()->horizontalScrollBar()->value(),
                  static_cast<int>(std::ceil(-p.y * dy)) - Vista()->verticalScrollBar()->value());
  }
  Point EnFila(std::int32_t ref) {
    const Rect& r = M().GetCorriente(ref).m_rect;
    return Point{r.left + 500, static_cast<std::int32_t>(r.bottom + r.Height() / 2)};
  }
  void Guardar(const std::string& nombre) {
    const std::string ruta = CarpetaPng() + "/" + nombre;
    EXPECT_TRUE(Vista()->grab().save(QString::fromStdString(ruta))) << ruta;
  }
};

// Every sample as it opens, at DT min 0 and 0.1 with and without the
// utilities shown, and servicios_y_area with "1 Area 1" shown and back.
TEST_F(RejillaLegible, LosEjemplosEnCadaDTMinConYSinServicios) {
  for (const char* ejemplo : {"cuatro_corrientes.vdo", "servicios_y_area.vdo", "latente_y_tabla.vdo"}) {
    Abrir(CopiaEjemplo(ejemplo));
    Comprobar(std::string(ejemplo) + " como se abre");
    if (std::string(ejemplo) == "servicios_y_area.vdo") {
      // Its three exchangers, the heater and the cooler on the utilities.
      ASSERT_EQ(M().GetNumCambiadores(), 3);
      ElegirArea(QStringLiteral("1 Area 1"));
      Comprobar("1 Area 1 mostrada");
      Guardar("servicios_y_area_area1.png");
      TeclearDTMin("0.1");
      Comprobar("1 Area 1 mostrada, DT min 0.1");
      ElegirArea(QStringLiteral("Diagrama Completo"));
      Comprobar("de vuelta al diagrama completo");
      Guardar("servicios_y_area_dt01.png");
      ASSERT_EQ(M().GetNumCambiadores(), 3);
    }
    for (const char* dt : {"0", "0.1"}) {
      TeclearDTMin(dt);
      Comprobar(std::string(ejemplo) + " DT min " + dt);
      // The utilities shown or hidden, and back (where there are any).
      if (!Marco().Commands().State(cmd::kMostrarServicios).enabled) continue;
      ASSERT_TRUE(Ejecutar(cmd::kMostrarServicios));
      Comprobar(std::string(ejemplo) + " DT min " + dt + " servicios cambiados");
      ASSERT_TRUE(Ejecutar(cmd::kMostrarServicios));
      Comprobar(std::string(ejemplo) + " DT min " + dt + " servicios como estaban");
    }
    Cerrar();
  }
}

// The five-stream study with C3 split 3 : 1 (DT min 20, pinch 373.15 /
// 353.15): the three pinch matches entered in "Lado Caliente", then the
// other five exchangers in "Añadir Cambiadores".
CDiagrama EstudioDividido() {
  CDiagrama d;
  d.SetDTMin(20);
  d.AddCorriente(293.15, 408.15, 2, 1, 0);  // C1
  d.AddCorriente(443.15, 333.15, 3, 0, 0);  // H2
  d.AddCorriente(353.15, 413.15, 4, 1, 0);  // C3
  d.AddCorriente(423.15, 323.15, 1.5, 0, 0);  // H4
  d.AddCorriente(403.15, 323.15, 1, 0, 0);  // H5
  const char* nombres[] = {"C1", "H2", "C3", "H4", "H5"};
  for (int i = 0; i < 5; ++i) d.m_corrientes[static_cast<std::size_t>(i)].SetNombre(nombres[i]);
  d.CalcularObjetivos();
  EXPECT_GE(BifurcarCorriente(d, 2, 353.15, 413.15, 413.15, 75, 25), 0);
  d.CalcularObjetivos();
  return d;
}

// The index of the entry of a list that starts with `etiqueta` + ":".
int Entrada(const kit::ControlHost& w, int id, std::int32_t ref) {
  const std::vector<std::string> v = Entradas(w, id);
  const std::string e = std::to_string(ref + 1) + ":";
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].rfind(e, 0) == 0) return static_cast<int>(i);
  ADD_FAILURE() << "sin entrada " << e << " en " << Unir(v);
  return 0;
}

// The index of a combo entry of the exchangers dialog naming stream ref
// ("%d   name"), or the generic utility for kRefGenerico.
int Opcion(const kit::ControlHost& w, int id, std::int32_t ref) {
  const std::vector<std::string> v = Entradas(w, id);
  if (ref == kRefGenerico) return 0;
  const std::string e = std::to_string(ref + 1) + " ";
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].rfind(e, 0) == 0) return static_cast<int>(i);
  ADD_FAILURE() << "sin opción " << e << " en " << Unir(v);
  return 0;
}

TEST_F(RejillaLegible, EstudioDivididoPorLasVentanas) {
  CDiagrama base = EstudioDividido();
  ASSERT_EQ(base.m_bifurcadas.size(), 1u);
  // The branches: main (3/4 of the flow) and offset (1/4).
  const CCuaterna& nodo = base.m_bifurcadas[0].nodos[0];
  const std::int32_t a = nodo.refRamaPrincipal, b = nodo.refRamaDesplazada;
  auto indice = [&](const char* n) {
    for (std::size_t i = 0; i < base.m_corrientes.size(); ++i)
      if (base.m_corrientes[i].m_nombre == n && base.m_corrientes[i].m_split < 0)
        return static_cast<std::int32_t>(i);
    ADD_FAILURE() << n;
    return 0;
  };
  const std::int32_t c1 = indice("C1"), h2 = indice("H2"), h4 = indice("H4"), h5 = indice("H5");
  const QString ruta = Ruta("estudio.vdo");
  EscribirBytes(ruta.toStdString(), GuardarDocumento(MarcoDocumento{1, 3, false}, base));
  Abrir(ruta);
  ASSERT_TRUE(Doc()->m_bUsarFactibilidad);

  kitRunner_.ScriptDialog([&](Driver& dr) {
    auto& w = static_cast<CFactibilidadDlg&>(dr.Dialog());
    for (auto [h, f] : {std::pair{h2, a}, std::pair{h5, b}, std::pair{h4, c1}}) {
      dr.Choose(CFactibilidadDlg::kIdCalientes, Entrada(w, CFactibilidadDlg::kIdCalientes, h));
      dr.Choose(CFactibilidadDlg::kIdFrias, Entrada(w, CFactibilidadDlg::kIdFrias, f));
    }
    dr.Ok();
  });
  ASSERT_TRUE(Ejecutar(cmd::kFactibilidadCaliente));
  ASSERT_TRUE(kitRunner_.Done());
  ASSERT_EQ(M().GetNumCambiadores(), 3);
  Comprobar("tres emparejamientos en el pinch");

  // Inlets typed where the stream's own inlet is not the exchanger's: H2's
  // second match on branch b takes it where H5's leaves it, and H2-C1 is
  // below the pinch.
  struct Nuevo {
    std::int32_t caliente, fria;
    int tipo;
    const char* q;
    const char* entradaCaliente;
    const char* entradaFria;
  };
  const Nuevo nuevos[] = {{kRefGenerico, c1, 2, "", nullptr, nullptr},
                          {h2, b, 0, "30", nullptr, "383,15"},
                          {h2, c1, 0, "120", "373,15", nullptr},
                          {h4, kRefGenerico, 3, "", nullptr, nullptr},
                          {h5, kRefGenerico, 3, "", nullptr, nullptr}};
  kitRunner_.ScriptDialog([&](Driver& dr) {
    // The dialog opens on the first exchanger: each new one is added first.
    for (const Nuevo& n : nuevos) {
      dr.Click(CAddCambDlg::kIdAnadir);
      dr.Choose(CAddCambDlg::kIdCaliente, Opcion(dr.Dialog(), CAddCambDlg::kIdCaliente, n.caliente));
      dr.Choose(CAddCambDlg::kIdFria, Opcion(dr.Dialog(), CAddCambDlg::kIdFria, n.fria));
      dr.Choose(CAddCambDlg::kIdTipo, n.tipo);
      if (n.tipo == 0) dr.Type(CAddCambDlg::kIdCampoQ, n.q);
      for (auto [extremo, texto] : {std::pair{kEntradaCaliente, n.entradaCaliente},
                                    std::pair{kEntradaFria, n.entradaFria}}) {
        if (!texto) continue;
        dr.Click(CAddCambDlg::IdRadio(extremo, kRadioValor));
        dr.Type(CAddCambDlg::IdCampo(extremo), texto);
      }
    }
    dr.Ok();
  });
  ASSERT_TRUE(Ejecutar(cmd::kAnadirCambiadores));
  ASSERT_TRUE(kitRunner_.Done());
  ASSERT_EQ(M().GetNumCambiadores(), 8);
  std::vector<double> q;
  for (const CCambiador& c : M().m_cambiadores) q.push_back(std::round(c.q * 1e6) / 1e6);
  std::sort(q.begin(), q.end());
  EXPECT_EQ(q, (std::vector<double>{30, 30, 35, 50, 75, 75, 120, 180}));
  // The study's temperatures: branch b heated 353.15 -> 383.15 -> 413.15,
  // H2-C1 below the pinch.
  for (const CCambiador& c : M().m_cambiadores) {
    if (c.ladoCaliente.ref == h2 && c.ladoFrio.ref == b) {
      EXPECT_NEAR(c.tEntradaFria, 383.15, 1e-9);
      EXPECT_NEAR(c.tSalidaFria, 413.15, 1e-9);
    }
    if (c.ladoCaliente.ref == h2 && c.ladoFrio.ref == c1) {
      EXPECT_NEAR(c.tSalidaCaliente, 333.15, 1e-9);
      EXPECT_NEAR(c.tEntradaFria, 293.15, 1e-9);
    }
  }
  // Nothing to report: every exchanger within DT min and on its side.
  EXPECT_EQ(CalcularRed(M()), kRedSinAvisos) << M().m_textoComprobacion;
  Comprobar("ocho cambiadores");
  Guardar("estudio_dividido.png");

  // The first loop found ("Anillos y Sendas", Ctrl+L, "Buscar") shifted by
  // the most it offers: the duties change, the columns stay sound.
  std::string rango;
  kitRunner_.ScriptDialog([&](Driver& dr) {
    using A = CAnadirAnillosDlg;
    dr.Click(A::kIdBuscar);
    rango = dr.Text(A::kIdMinimo) + " … " + dr.Text(A::kIdMaximo);
    auto* deslizador = dr.Dialog().Get<QSlider>(A::kIdDeslizador);
    deslizador->setFocus();
    QTest::keyClick(deslizador, Qt::Key_End);
    dr.Ok();
  });
  runner_.Script({Answer::Yes, Answer::Yes});
  const std::vector<double> antesDelDesplazamiento = Cifras(M());
  QTest::keyClick(Vista(), Qt::Key_L, Qt::ControlModifier);
  Procesar();
  ASSERT_TRUE(kitRunner_.Done());
  EXPECT_NE(Cifras(M()), antesDelDesplazamiento) << rango;
  Comprobar("carga desplazada por el anillo (" + rango + ")");
  Guardar("estudio_dividido_desplazado.png");
  TeclearDTMin("0");
  Comprobar("estudio a DT min 0");
  TeclearDTMin("20");
  Comprobar("estudio de vuelta a DT min 20");
}

// H1 500 -> 400 K (m·cp 2), H2 450 -> 350 (3), C3 boiling at 350 K (250 kW),
// C4 350 -> 440 (3), DT min 10: two exchangers and the heater on C3, one on
// C4, the cooler on H2.
CDiagrama LatenteEnElPinchDeCuatro() {
  CDiagrama d;
  d.SetDTMin(10);
  d.AddCorriente(500, 400, 2, 0, 0);
  d.AddCorriente(450, 350, 3, 0, 0);
  d.AddCorriente(350, 350, 250, 1, 1);
  d.AddCorriente(350, 440, 3, 1, 0);
  d.CalcularObjetivos();
  // modo, caliente, fria, (tipo, valor) EC, SC, EF, SF, Q
  d.AddCambiador(kModoQ, 0, 2, kTipoExtremo, 0, 0, 0, kTipoExtremo, 0, 0, 0, 1, 100);
  d.AddCambiador(kModoQ, 1, 2, kTipoExtremo, 0, 0, 0, kTipoExtremo, 0, 0, 0, 1, 100);
  d.AddCambiador(kModoQ, 0, 3, kTipoCambiador, 0, 0, 0, kTipoExtremo, 0, 0, 0, 1, 100);
  d.AddCambiador(kModoCompletarCaliente, 1, kRefGenerico, kTipoCambiador, 1, 0, 0, 0, 0, 0, 0, 0,
                 0);
  d.AddCambiador(kModoCompletarFria, kRefGenerico, 2, 0, 0, 0, 0, kTipoExtremo, 0, 0, 0, 0, 0);
  ReconstruirListas(d);
  EXPECT_TRUE(Calculada(CalcularRed(d)));
  return d;
}

TEST_F(RejillaLegible, LatenteEnElPinch) {
  CDiagrama d = LatenteEnElPinchDeCuatro();
  ASSERT_EQ(d.GetNumCambiadores(), 5);
  ASSERT_NEAR(d.m_cambiadores[4].q, 50, 1e-6);
  const QString ruta = Ruta("latente_pinch.vdo");
  EscribirBytes(ruta.toStdString(), GuardarDocumento(MarcoDocumento{0, 3, false}, d));
  Abrir(ruta);
  Comprobar("latente en el pinch");
  // Every exchanger on C3 has a circle of its own, and the stream's number
  // box is not covered.
  std::set<std::int32_t> columnas;
  for (std::uint32_t k : M().m_corrientes[2].m_cambiadores) {
    const Rect& r = M().m_cambiadores[k].rectFrio;
    columnas.insert(r.left);
  }
  EXPECT_EQ(columnas.size(), M().m_corrientes[2].m_cambiadores.size());
  Guardar("latente_en_el_pinch.png");
  TeclearDTMin("0");
  Comprobar("latente en el pinch, DT min 0");
}

// H2 and C3 of cuatro_corrientes joined by Ctrl+click, in the exchangers
// dialog 60 kW at once, or first 300 kW (more than C3 holds) so that the
// calculation's message offers "Corregir", which opens the dialog again
// where 60 kW is typed: either way the exchanger stands in one column of
// its own, clear of the pinch line and of the rows' labels, its
// temperatures written as the ends are.
TEST_F(RejillaLegible, CtrlClicYCorregirDejanUnaSolaColumna) {
  using D = CAddCambDlg;
  for (bool corregir : {false, true}) {
    const std::string caso = corregir ? "corregido" : "directo";
    SCOPED_TRACE(caso);
    Abrir(CopiaEjemplo("cuatro_corrientes.vdo"));
    std::string mensaje;
    kitRunner_.ScriptDialog([&](Driver& d) {
      d.Choose(D::kIdTipo, 0);
      d.Type(D::kIdCampoQ, corregir ? "300" : "60");
      d.Ok();
    });
    if (corregir) {
      kitRunner_.ScriptDialog([&](Driver& d) {
        mensaje = d.Text(CCalculoCambDlg::kIdTexto);
        EXPECT_TRUE(d.Dialog().IsEnabled(CCalculoCambDlg::kIdCorregir));
        d.Click(CCalculoCambDlg::kIdCorregir);
      });
      kitRunner_.ScriptDialog([](Driver& d) {
        // Both inlets stay the streams' own.
        EXPECT_EQ(d.Dialog().RadioIndex(D::IdRadio(kEntradaCaliente, kRadioValor)), kRadioCorriente);
        EXPECT_EQ(d.Dialog().RadioIndex(D::IdRadio(kEntradaFria, kRadioValor)), kRadioCorriente);
        d.Type(D::kIdCampoQ, "60");
        d.Ok();
      });
    }
    QTest::mouseClick(Lienzo(), Qt::LeftButton, Qt::ControlModifier, Pixel(EnFila(1)));
    Procesar();
    QTest::mouseClick(Lienzo(), Qt::LeftButton, Qt::ControlModifier, Pixel(EnFila(2)));
    Procesar();
    EXPECT_TRUE(kitRunner_.Done());
    EXPECT_EQ(mensaje.empty(), !corregir);
    ASSERT_EQ(M().GetNumCambiadores(), 1);
    const CCambiador& c = M().m_cambiadores[0];
    ASSERT_EQ(c.calculado, 1);
    EXPECT_NEAR(c.q, 60, 1e-9);
    EXPECT_NEAR(c.tEntradaCaliente, 443.15, 1e-9);
    EXPECT_NEAR(c.tEntradaFria, 353.15, 1e-9);
    Comprobar("H2-C3 de 60 kW, " + caso);
    Guardar(corregir ? "corregir.png" : "ctrl_clic.png");
    TeclearDTMin("0");
    Comprobar("H2-C3 de 60 kW a DT min 0, " + caso);
    Cerrar();
  }
}

// Random designs: streams (some latent), one split, exchangers between
// streams whose temperatures meet in one interval between pinch lines, and
// heaters and coolers; some with utilities (shown or not) and an area shown;
// DT min often 0. The picture
// has none of the faults and the figures stay; a row too short for its
// exchangers widens the grid, never merges two columns.
CDiagrama DisenoAlAzar(std::mt19937& g) {
  auto U = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); };
  auto N = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
  CDiagrama d;
  const double dts[] = {0.0, 0.0, 0.1, 10.0, 20.0};
  d.SetDTMin(dts[N(0, 4)]);
  const int corrientes = N(4, 9);
  for (int i = 0; i < corrientes; ++i) {
    const bool fria = N(0, 1) == 1;
    const double t1 = std::round(U(300, 600));
    if (N(0, 5) == 0) {
      d.AddCorriente(t1, t1, std::round(U(50, 300)), fria ? 1 : 0, 1);
      continue;
    }
    const double t2 = fria ? t1 + std::round(U(20, 200)) : t1 - std::round(U(20, 200));
    d.AddCorriente(t1, t2, std::round(U(1, 5) * 10) / 10, fria ? 1 : 0, 0);
  }
  d.CalcularObjetivos();
  if (N(0, 2) > 0) {
    // A split of a sensible stream at its middle.
    for (int i = 0; i < corrientes; ++i) {
      const CCorriente& s = d.m_corrientes[static_cast<std::size_t>(i)];
      if (s.m_latente) continue;
      const double a = s.GetT1(), b = s.GetT2();
      const double ta = a + (b - a) * 0.25, tb = a + (b - a) * 0.75;
      if (BifurcarCorriente(d, i, ta, tb, tb, 60, 40) >= 0) break;
    }
    d.CalcularObjetivos();
  }
  // Streams that hold exchangers: every stream outside a split, and the
  // two branches.
  std::vector<std::int32_t> calientes, frias;
  for (std::size_t i = 0; i < d.m_corrientes.size(); ++i) {
    const CCorriente& s = d.m_corrientes[i];
    if (s.m_split >= 0) {
      const CCuaterna& n = d.m_bifurcadas[static_cast<std::size_t>(s.m_split)].nodos[0];
      const auto r = static_cast<std::int32_t>(i);
      if (r != n.refRamaPrincipal && r != n.refRamaDesplazada) continue;
    }
    (s.m_fria ? frias : calientes).push_back(static_cast<std::int32_t>(i));
  }
  // Now and then utilities: steam above every stream, cooling water below,
  // each taking exchangers as any stream does, often shown.
  if (N(0, 2) == 0) {
    double tMax = 0.0, tMin = 1e9;
    for (const CCorriente& s : d.m_corrientes) {
      tMax = std::max({tMax, s.GetT1(), s.GetT2()});
      tMin = std::min({tMin, s.GetT1(), s.GetT2()});
    }
    d.m_servicios.push_back(ServicioLatente(tMax + 20, 500, 0, 100));
    d.m_servicios.push_back(ServicioSensible(tMin - 40, tMin - 30, 400, 10));
    calientes.push_back(kRefServicio);
    frias.push_back(kRefServicio + 1);
    d.m_serviciosVisibles = N(0, 2) > 0 ? 1 : 0;
    d.CalcularObjetivos();
  }
  // Pinch intervals on the shifted scale.
  const double h = d.m_dtMin / 2;
  const double tp = d.m_tPinch;
  auto rango = [&](std::int32_t ref) {
    const CCorriente& s = d.GetCorriente(ref);
    const double m = s.m_fria ? h : -h;
    return std::pair{std::min(s.GetT1(), s.GetT2()) + m, std::max(s.GetT1(), s.GetT2()) + m};
  };
  const int cambiadores = N(5, 30);
  for (int k = 0; k < cambiadores * 4 && d.GetNumCambiadores() < cambiadores; ++k) {
    const int tipo = N(0, 3);
    std::int32_t hc = kRefGenerico, fc = kRefGenerico;
    if (tipo != 0 && !calientes.empty()) hc = calientes[static_cast<std::size_t>(N(0, static_cast<int>(calientes.size()) - 1))];
    if (tipo != 1 && !frias.empty()) fc = frias[static_cast<std::size_t>(N(0, static_cast<int>(frias.size()) - 1))];
    if (hc == kRefGenerico && fc == kRefGenerico) continue;
    // A shifted span both sides have, on one side of the process pinch.
    double lo = -1e9, hi = 1e9;
    for (std::int32_t r : {hc, fc})
      if (r != kRefGenerico) {
        const auto [a, b] = rango(r);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
      }
    const bool arriba = N(0, 1) == 1;
    if (arriba) lo = std::max(lo, tp); else hi = std::min(hi, tp);
    if (hi - lo < 1.0) continue;
    double t1 = std::round(U(lo, hi) * 10) / 10, t2 = std::round(U(lo, hi) * 10) / 10;
    if (t1 < t2) std::swap(t1, t2);
    if (t1 - t2 < 0.5) continue;
    CCambiador c(kModoQ, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    c.ladoCaliente.ref = hc;
    c.ladoFrio.ref = fc;
    c.q = std::round(U(1, 100));
    c.calculado = 1;
    // Latent sides stay at their temperature.
    auto fija = [&](std::int32_t r, double t) {
      return r != kRefGenerico && d.GetCorriente(r).m_latente ? d.GetCorriente(r).GetT1() : t;
    };
    c.tEntradaCaliente = fija(hc, t1 + h);
    c.tSalidaCaliente = fija(hc, t2 + h);
    c.tEntradaFria = fija(fc, t2 - h);
    c.tSalidaFria = fija(fc, t1 - h);
    d.m_cambiadores.push_back(c);
    const auto e = static_cast<std::uint32_t>(d.m_cambiadores.size() - 1);
    if (hc != kRefGenerico) d.GetCorriente(hc).m_cambiadores.push_back(e);
    if (fc != kRefGenerico) d.GetCorriente(fc).m_cambiadores.push_back(e);
  }
  if (N(0, 2) == 0) {
    d.AddArea("Area 1", MakeRgb(200, 60, 60));
    d.m_areas[0].mostrada = 1;
    // The first stream always in it, so that the grid has a row.
    for (std::size_t i = 0; i < d.m_corrientes.size(); ++i)
      if (i == 0 || N(0, 2) > 0 || d.m_corrientes[i].m_split >= 0) {
        d.m_areas[0].AddCorriente(static_cast<std::int32_t>(i));
        d.m_corrientes[i].m_area = 0;
      }
  }
  return d;
}

TEST(RejillaAlAzar, CadaDisenoSeLeeYConservaSusCifras) {
  int ensanchadas = 0;
  for (std::uint32_t semilla = 1; semilla <= 60; ++semilla) {
    std::mt19937 g(semilla);
    CDiagrama d = DisenoAlAzar(g);
    const std::vector<double> antes = Cifras(d);
    const std::int32_t ancho = d.m_rectGrafico.Width();
    const std::vector<RecordingDc::Item> items = Pintar(d);
    const std::vector<std::string> f = Fallos(items, 96.0, d);
    if (!f.empty()) {
      // The picture, to be looked at.
      const Rect g = d.m_rectGrafico;
      QImage img(static_cast<int>((g.right + 2000) * 96 / 2540.0), static_cast<int>((-g.bottom + 1000) * 96 / 2540.0), QImage::Format_RGB32);
      img.fill(Qt::white);
      QPainter p(&img);
      QtDc qdc(p, QPointF(0, 0), 96 / 2540.0, 96 / 2540.0);
      ReplayItems(items, qdc);
      p.end();
      img.save(QString::fromStdString(CarpetaPng() + "/azar_" + std::to_string(semilla) + ".png"));
    }
    EXPECT_TRUE(f.empty()) << "semilla " << semilla << " (" << d.GetNumCambiadores()
                           << " cambiadores, DT min " << d.m_dtMin << "):" << Unir(f);
    EXPECT_EQ(Cifras(d), antes) << "semilla " << semilla;
    if (d.m_rectGrafico.Width() > ancho) ++ensanchadas;
    // Drawn again: the same picture, every circle where it was.
    std::vector<Rect> extremos;
    for (const CCambiador& c : d.m_cambiadores) extremos.insert(extremos.end(), {c.rectCaliente, c.rectFrio});
    const Rect rejilla = d.m_rectGrafico;
    EXPECT_EQ(Pintar(d).size(), items.size()) << "semilla " << semilla;
    std::vector<Rect> otraVez;
    for (const CCambiador& c : d.m_cambiadores) otraVez.insert(otraVez.end(), {c.rectCaliente, c.rectFrio});
    EXPECT_EQ(otraVez, extremos) << "semilla " << semilla;
    EXPECT_EQ(d.m_rectGrafico, rejilla) << "semilla " << semilla;
  }
  std::printf("rejillas ensanchadas: %d de 60\n", ensanchadas);
}

// Twelve exchangers between one hot and one cold stream above the pinch on
// the default grid: their columns narrow to a circle and its texts but
// never merge; where the stretch cannot hold them all, the grid is widened
// until it does.
TEST(RejillaAlAzar, UnaFilaLlenaEnsanchaLaRejilla) {
  CDiagrama d;
  d.SetDTMin(10);
  d.AddCorriente(600, 400, 10, 0, 0);
  d.AddCorriente(300, 580, 10, 1, 0);
  d.CalcularObjetivos();
  for (int k = 0; k < 12; ++k) {
    CCambiador c(kModoQ, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    c.ladoCaliente.ref = 0;
    c.ladoFrio.ref = 1;
    c.q = 10;
    c.calculado = 1;
    c.tEntradaCaliente = 600 - k * 10.0;
    c.tSalidaCaliente = 599 - k * 10.0;
    c.tEntradaFria = 570 - k * 10.0;
    c.tSalidaFria = 571 - k * 10.0;
    d.m_cambiadores.push_back(c);
    d.m_corrientes[0].m_cambiadores.push_back(static_cast<std::uint32_t>(k));
    d.m_corrientes[1].m_cambiadores.push_back(static_cast<std::uint32_t>(k));
  }
  const std::int32_t ancho = d.m_rectGrafico.Width();
  const std::vector<std::string> f = Fallos(Pintar(d), 96.0, d);
  EXPECT_TRUE(f.empty()) << Unir(f);
  EXPECT_GT(d.m_rectGrafico.Width(), ancho);
  std::set<std::int32_t> columnas;
  for (const CCambiador& c : d.m_cambiadores) columnas.insert(c.rectCaliente.left);
  EXPECT_EQ(columnas.size(), 12u);
}

}  // namespace
}  // namespace vardo::prueba
