// The grid diagram's "Propiedades del Gráfico" and "Otras Gráficas" through
// the program's dialog factory.
#include <gtest/gtest.h>

#include "app/qt/fabrica_dialogos_qt.h"
#include "dialogs/entry/dlg_prop_diagrama.h"
#include "dialogs/entry/registro.h"
#include "tests/comun/kit_prueba.h"

namespace vardo::prueba {
namespace {

// This is the same fixture as the exchanger tests: a factory with the entry dialogs registered and
// a scripted runner installed for each test.
class PropDiagrama : public ::testing::Test {
 protected:
  PropDiagrama() { RegistrarDialogosEntrada(fabrica_); }
  std::string Png(const char* nombre) { return std::string(::testing::TempDir()) + nombre; }
  FabricaDialogosQt fabrica_;
  ScriptedRunner runner_;
  kit::ScopedModalRunner usar_{runner_};
};

// The boxes are read by walking ids from kIdTPinch to kIdColorearServicios, which relies on those
// ids being consecutive; seven states are expected. The clicks flip the names box on and the
// utilities colouring off.
TEST_F(PropDiagrama, MuestraTamanoYOpcionesYDevuelveLoElegido) {
  using D = CPropDiagramaDlg;
  EXPECT_TRUE(fabrica_.Disponible(DialogoId::PropDiagrama));
  std::string ancho, alto;
  std::vector<bool> marcas;
  runner_.ScriptDialog([&](Driver& d) {
    ancho = d.Text(D::kIdAncho);
    alto = d.Text(D::kIdAlto);
    for (int id = D::kIdTPinch; id <= D::kIdColorearServicios; ++id) marcas.push_back(d.Dialog().Checked(id));
    d.Grab(Png("prop_diagrama.png"));
    d.Type(D::kIdAncho, "18.5");
    d.Click(D::kIdNombres);
    d.Click(D::kIdColorearServicios);
    d.Ok();
  });
  // The record as the view fills it for a new model.
  DlgPropDiagrama p;
  p.ancho = "18";
  p.alto = "11";
  ASSERT_TRUE(fabrica_.PropDiagrama(p));
  EXPECT_EQ(runner_.Log().front().text, "Propiedades del Gráfico");
  EXPECT_EQ(ancho, "18");
  EXPECT_EQ(alto, "11");
  // The last entry is kIdColorearServicios: it is shown checked, and after the click it is handed
  // back as 0.
  EXPECT_EQ(marcas, (std::vector<bool>{true, true, false, false, true, true, true}));
  EXPECT_EQ(p.ancho, "18.5");
  EXPECT_EQ(p.mostrarNombres, 1);
  EXPECT_EQ(p.colorearServicios, 0);
  // No font was picked, so the record does not report a font change.
  EXPECT_FALSE(p.fuenteCambiada);
}

// The button opens a font request, which the queued font answer meets: nullopt acts as a cancel,
// and a font acts as a choice. The request carries the record's current face, and the record takes
// the new font only when one is chosen.
TEST_F(PropDiagrama, CambiarFuente) {
  using D = CPropDiagramaDlg;
  LogFont elegida;
  elegida.faceName = "Liberation Mono";
  elegida.height = 22;
  const struct {
    const char* nombre;
    std::optional<LogFont> respuesta;
    bool cambiada;
  } casos[] = {{"cancelada", std::nullopt, false}, {"elegida", elegida, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    runner_.ScriptDialog([](Driver& d) {
      d.Click(D::kIdCambiarFuente);
      d.Ok();
    });
    runner_.ScriptFont(c.respuesta);
    DlgPropDiagrama p;
    p.ancho = "18";
    p.alto = "11";
    p.fuente = CDiagrama::FuenteDefecto();
    ASSERT_TRUE(fabrica_.PropDiagrama(p));
    EXPECT_EQ(runner_.Log().back().kind, RunRecord::Kind::Font);
    EXPECT_EQ(runner_.Log().back().text, CDiagrama::FuenteDefecto().faceName);
    EXPECT_EQ(p.fuenteCambiada, c.cambiada);
    EXPECT_EQ(p.fuente, c.cambiada ? elegida : CDiagrama::FuenteDefecto());
  }
}

// The final difference must be strictly greater than the initial one, so equal values are refused.
// Each difference must lie between 0 and 10000 K, and the points between 0 and 30000 inclusive. A
// comma is read as the decimal point. A refusal shows a message and keeps the dialog open, and
// Cancel then returns false.
TEST_F(PropDiagrama, OtrasGraficasCompruebaElRango) {
  using D = COtrasGraficasDlg;
  EXPECT_TRUE(fabrica_.Disponible(DialogoId::OtrasGraficas));
  const struct {
    const char* inicial;
    const char* final;
    const char* puntos;
    const char* mensaje;  // null: accepted
  } casos[] = {
      {"10", "10", "25", "La diferencia de temperaturas final debe ser mayor que la inicial"},
      {"10", "9", "25", "La diferencia de temperaturas final debe ser mayor que la inicial"},
      {"-1", "10", "25", "Introduzca una diferencia mínima de temperatura entre 0 y 10000 K."},
      {"1", "20000", "25", "Introduzca una diferencia mínima de temperatura entre 0 y 10000 K."},
      {"1", "diez", "25", "Introduzca un número."},
      {"", "10", "25", "Introduzca un número."},
      {"1", "4x0", "25", "Introduzca un número."},
      {"1", "1e999", "25", "Introduzca un número."},
      {"1", "10", "40000", "Introduzca un número entre 0 y 30000."},
      {"1", "10", "30001", "Introduzca un número entre 0 y 30000."},
      {"1", "10", "", "Introduzca un número."},
      {"10", "10.5", "30", nullptr},
      {"10,0", "10,5", "30", nullptr},
      // Any number of points from 0 to 30000 (the view asks for 2).
      {"10", "10,5", "0", nullptr},
      {"10", "10,5", "30000", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.inicial) + " " + c.final + " " + c.puntos);
    // Clearing the log makes index 1 this case's message.
    runner_.Clear();
    bool abierto = false;
    runner_.ScriptDialog([&](Driver& d) {
      d.Type(D::kIdInicial, c.inicial);
      d.Type(D::kIdFinal, c.final);
      d.Type(D::kIdPuntos, c.puntos);
      if (std::string(c.puntos) == "30001") d.Grab(Png("otras_graficas_30001.png"));
      d.Enter();
      abierto = d.Dialog().IsOpen();
      if (abierto) d.Cancel();
    });
    if (c.mensaje) runner_.ScriptMessage(Answer::Ok);
    DlgOtrasGraficas o;
    EXPECT_EQ(fabrica_.OtrasGraficas(o), c.mensaje == nullptr);
    EXPECT_EQ(abierto, c.mensaje != nullptr);
    if (c.mensaje) {
      ASSERT_EQ(runner_.Log().size(), 2u);
      EXPECT_EQ(runner_.Log()[1].text, c.mensaje);
    } else {
      EXPECT_EQ(o.dtInicial, 10.0);
      EXPECT_EQ(o.dtFinal, 10.5);
      // Every accepted case types whole points, so std::stoi of the typed text is the value
      // expected back.
      EXPECT_EQ(o.puntos, std::stoi(c.puntos));
    }
  }
}

// A default record shows axis entries 0 and 4. Choosing entries 2 and 7 sets the variables, while
// the range fields keep their defaults.
TEST_F(PropDiagrama, OtrasGraficasEjes) {
  using D = COtrasGraficasDlg;
  std::string x, y;
  int entradas = 0;
  runner_.ScriptDialog([&](Driver& d) {
    x = d.Text(D::kIdEjeX);
    y = d.Text(D::kIdEjeY);
    // Eight entries make 0 to 7 the valid indices, so 7 chooses the last one.
    entradas = d.Dialog().Count(D::kIdEjeY);
    d.Grab(Png("otras_graficas.png"));
    d.Choose(D::kIdEjeX, 2);
    d.Choose(D::kIdEjeY, 7);
    d.Ok();
  });
  DlgOtrasGraficas o;  // X 0, Y 4, 1 to 50 K, 25 points
  ASSERT_TRUE(fabrica_.OtrasGraficas(o));
  EXPECT_EQ(runner_.Log().front().text, "Otras Gráficas");
  EXPECT_EQ(x, "Consumo de calefacción");
  EXPECT_EQ(y, "Área mínima");
  EXPECT_EQ(entradas, 8);
  EXPECT_EQ(o.variableX, 2);
  EXPECT_EQ(o.variableY, 7);
  EXPECT_EQ(o.dtInicial, 1.0);
  EXPECT_EQ(o.dtFinal, 50.0);
  EXPECT_EQ(o.puntos, 25);
}

}  // namespace
}  // namespace vardo::prueba
