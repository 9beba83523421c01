// The exchanger format dialogs and the calculation message through the
// program's dialog factory, driven as a user drives them.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <cmath>
#include <iterator>
#include <random>

#include "app/qt/fabrica_dialogos_qt.h"
#include "dialogs/entry/dlg_formato_cambiadores.h"
#include "dialogs/entry/registro.h"
#include "model/red.h"
#include "platform/core/numtext.h"
#include "tests/comun/kit_prueba.h"
#include "tests/comun/lineas_legibles.h"
#include "tests/app/core/document/ejemplo_archivo.h"

namespace vardo::prueba {
namespace {

// Each test gets a fresh factory with the entry dialogs registered. usar_ is declared after
// runner_, so it is built from an already constructed runner_ and destroyed before it; reordering
// these members would hand ScopedModalRunner a runner that is not yet built.
class FormatoCambiadores : public ::testing::Test {
 protected:
  FormatoCambiadores() { RegistrarDialogosEntrada(fabrica_); }
  // The name is appended straight onto what TempDir returns, with no separator added, so
  // screenshots land in the test's temporary directory.
  std::string Png(const char* nombre) { return std::string(::testing::TempDir()) + nombre; }
  FabricaDialogosQt fabrica_;
  ScriptedRunner runner_;
  kit::ScopedModalRunner usar_{runner_};
};

// A new exchanger's format: outlets and duty shown, number inside, 6.5 mm.
DlgFormatoCambiadores FormatoNuevo() {
  // The inlet fields are not set and keep the record's defaults; the first test reads them back as
  // unchecked boxes.
  DlgFormatoCambiadores d;
  d.verQ = 1;
  d.verSalidaCaliente = 1;
  d.verSalidaFria = 1;
  d.posicionNumero = 0;
  d.tamano = 6.5;
  return d;
}

// The script reads the dialog's initial state first, then changes it: clicking the hot inlet turns
// 0 into 1, clicking Q turns 1 into 0, the "no number" radio gives position 2, and the size is
// retyped.
TEST_F(FormatoCambiadores, TodosMuestraElFormatoYDevuelveElElegido) {
  using D = CFormatoCambDlg;
  EXPECT_TRUE(fabrica_.Disponible(DialogoId::FormatoCamb));
  std::vector<bool> marcas;
  int radio = -2;
  std::string tamano;
  // The script is only queued here; it runs when the factory call below opens the dialog, so every
  // read sees the state built from FormatoNuevo.
  runner_.ScriptDialog([&](Driver& d) {
    for (int id : {D::kIdEntradaCaliente, D::kIdSalidaCaliente, D::kIdEntradaFria, D::kIdSalidaFria,
                   D::kIdQ})
      marcas.push_back(d.Dialog().Checked(id));
    radio = d.Dialog().RadioIndex(D::kIdDentro);
    tamano = d.Text(D::kIdTamano);
    // The grab comes before any click, so the picture shows the dialog as first opened.
    d.Grab(Png("formato_cambiadores.png"));
    d.Click(D::kIdEntradaCaliente);
    d.Click(D::kIdQ);
    d.Click(D::kIdSinNumero);
    d.Type(D::kIdTamano, "4.25");
    d.Enter();
  });
  DlgFormatoCambiadores f = FormatoNuevo();
  ASSERT_TRUE(fabrica_.FormatoCambiadores(f));
  EXPECT_EQ(runner_.Log().front().text, "Formato de los cambiadores");
  // The order matches the id list in the loop: hot inlet, hot outlet, cold inlet, cold outlet, Q.
  // Only the fields FormatoNuevo set show checked.
  EXPECT_EQ(marcas, (std::vector<bool>{false, true, false, true, true}));
  // Radio index 0 of the group that starts at kIdDentro matches posicionNumero 0.
  EXPECT_EQ(radio, 0);
  EXPECT_EQ(tamano, "6.5");
  EXPECT_EQ(f.verEntradaCaliente, 1);
  EXPECT_EQ(f.verQ, 0);
  EXPECT_EQ(f.posicionNumero, 2);
  EXPECT_EQ(f.tamano, 4.25);
}

// Sizes from 1 to 10 inclusive are accepted, and a comma is read as the decimal point ("4,5" gives
// 4.5). Text that is not a number, empty text, trailing junk and "1e999", which overflows a
// double, all get the "not a number" message. A refused size raises a message, leaves the dialog
// open, and Escape then closes it with a false result.
TEST_F(FormatoCambiadores, ElTamanoVaDeUnoADiezMilimetros) {
  using D = CFormatoCambDlg;
  const struct {
    const char* texto;
    const char* mensaje;  // null: accepted
    double tamano;
  } casos[] = {
      {"0.5", "Introduzca un número entre 1 y 10.", 0},
      {"12", "Introduzca un número entre 1 y 10.", 0},
      {"tres", "Introduzca un número.", 0},
      {"", "Introduzca un número.", 0},
      {"4x0", "Introduzca un número.", 0},
      {"1e999", "Introduzca un número.", 0},
      {"4,5", nullptr, 4.5},
      {"1", nullptr, 1.0},
      {"10", nullptr, 10.0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    // Clearing the log makes index 1 below this case's message rather than an earlier case's.
    runner_.Clear();
    bool abierto = false;
    runner_.ScriptDialog([&](Driver& d) {
      d.Type(D::kIdTamano, c.texto);
      d.Ok();
      abierto = d.Dialog().IsOpen();
      if (abierto) d.Escape();
    });
    // A message answer is queued only for the refused cases; it answers the box that Ok raises.
    if (c.mensaje) runner_.ScriptMessage(Answer::Ok);
    DlgFormatoCambiadores f = FormatoNuevo();
    EXPECT_EQ(fabrica_.FormatoCambiadores(f), c.mensaje == nullptr);
    EXPECT_EQ(abierto, c.mensaje != nullptr);
    if (c.mensaje) {
      // Two records, in order: the dialog itself, then the message it raised.
      ASSERT_EQ(runner_.Log().size(), 2u);
      EXPECT_EQ(runner_.Log()[1].text, c.mensaje);
      EXPECT_EQ(f.tamano, 6.5);  // refused: the record keeps its value
    } else {
      EXPECT_EQ(f.tamano, c.tamano);
    }
  }
}

// The single-exchanger dialog shows the exchanger's number in a read-only field. The clicks flip
// the cold inlet from 0 to 1 and the hot outlet from 1 to 0.
TEST_F(FormatoCambiadores, UnCambiadorSoloSusCuatroTemperaturas) {
  using D = CFormatoCambiadorDlg;
  EXPECT_TRUE(fabrica_.Disponible(DialogoId::FormatoCambiador));
  std::string numero;
  bool soloLectura = false;
  runner_.ScriptDialog([&](Driver& d) {
    numero = d.Text(D::kIdNumero);
    soloLectura = d.Dialog().IsReadOnly(D::kIdNumero);
    d.Grab(Png("formato_cambiador.png"));
    d.Click(D::kIdEntradaFria);
    d.Click(D::kIdSalidaCaliente);
    d.Ok();
  });
  DlgFormatoCambiador f;
  f.numero = 3;
  f.verSalidaCaliente = 1;
  f.verSalidaFria = 1;
  ASSERT_TRUE(fabrica_.FormatoCambiador(f));
  EXPECT_EQ(runner_.Log().front().text, "Formato de cambiador");
  EXPECT_EQ(numero, "3");
  EXPECT_TRUE(soloLectura);
  EXPECT_EQ(f.verEntradaCaliente, 0);
  EXPECT_EQ(f.verSalidaCaliente, 0);
  EXPECT_EQ(f.verEntradaFria, 1);
  EXPECT_EQ(f.verSalidaFria, 1);
  // Cancel hands nothing back.
  runner_.ScriptDialog([](Driver& d) {
    d.Click(D::kIdSalidaFria);
    d.Cancel();
  });
  // The click on the cold outlet is discarded: Cancel returns false and the record still holds 1.
  EXPECT_FALSE(fabrica_.FormatoCambiador(f));
  EXPECT_EQ(f.verSalidaFria, 1);
}

// A message that cannot be corrected still shows the Correct button, but disabled; clicking it
// does nothing, so Close is needed and the result is false. When the message can be corrected,
// Correct returns true, while Enter only closes and returns false.
TEST_F(FormatoCambiadores, CalculoCorregirSoloConErrores) {
  using D = CCalculoCambDlg;
  EXPECT_TRUE(fabrica_.Disponible(DialogoId::CalculoCamb));
  const std::string texto = "ADVERTENCIA: cambiador 2\n\n\tLa carga es muy pequeña.";
  const struct {
    const char* nombre;
    bool corregible;
    std::function<void(Driver&)> guion;
    bool ok;
  } casos[] = {
      {"avisos, intro", false, [](Driver& d) { d.Enter(); }, false},
      {"avisos, escape", false, [](Driver& d) { d.Escape(); }, false},
      {"avisos, corregir pulsado", false,
       [](Driver& d) {
         d.Click(D::kIdCorregir);
         d.Click(D::kIdCerrar);
       },
       false},
      {"errores, corregir", true, [](Driver& d) { d.Click(D::kIdCorregir); }, true},
      {"errores, intro cierra", true, [](Driver& d) { d.Enter(); }, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string mostrado;
    // habilitado starts at the opposite of the expected value, so the check fails if the script
    // never runs.
    bool habilitado = !c.corregible, visible = false;
    runner_.ScriptDialog([&](Driver& d) {
      mostrado = d.Dialog().Get<QPlainTextEdit>(D::kIdTexto)->toPlainText().toStdString();
      habilitado = d.Dialog().IsEnabled(D::kIdCorregir);
      visible = d.Dialog().IsShown(D::kIdCorregir);
      if (c.corregible) d.Grab(Png("calculo_cambiadores.png"));
      c.guion(d);
    });
    DlgCalculoCambiadores dlg;
    dlg.texto = texto;
    dlg.corregible = c.corregible;
    EXPECT_EQ(fabrica_.CalculoCambiadores(dlg), c.ok);
    // The log is not cleared between cases, so back() is the dialog this case just opened.
    EXPECT_EQ(runner_.Log().back().text, "Cálculo de cambiadores");
    EXPECT_EQ(mostrado, texto);
    EXPECT_EQ(habilitado, c.corregible);
    EXPECT_TRUE(visible);
  }
}

// A long indented line is broken to the box's width and every piece keeps
// the line's indent, so that none stands under the heading; no word is lost.
TEST_F(FormatoCambiadores, CalculoPartePorLaSangria) {
  using D = CCalculoCambDlg;
  // Each long line wraps. The split below yields five lines without wrapping ("Errores:", the
  // line, the blank, "Advertencias:", the line), and six if only one of them wraps. More than six
  // therefore needs both to wrap.
  const std::string largo =
      "\tEl cambiador 3 no cumple la diferencia mínima de temperaturas entre la corriente 1 "
      "y la corriente 2 en el extremo caliente, con una diferencia de 3 K";
  const std::string texto = "Errores:\n" + largo + "\n\nAdvertencias:\n" + largo;
  QStringList lineas;
  int ancho = 0;
  qreal tab = 0;
  QFont fuente;
  runner_.ScriptDialog([&](Driver& d) {
    auto* caja = d.Dialog().Get<QPlainTextEdit>(D::kIdTexto);
    lineas = caja->toPlainText().split(QLatin1Char('\n'));
    ancho = caja->viewport()->width();
    tab = caja->tabStopDistance();
    fuente = caja->font();
    d.Grab(Png("calculo_sangria.png"));
    d.Enter();
  });
  DlgCalculoCambiadores dlg;
  dlg.texto = texto;
  fabrica_.CalculoCambiadores(dlg);
  ASSERT_GT(lineas.size(), 6);
  const QFontMetrics fm(fuente);
  QStringList palabras;
  for (const QString& l : lineas) {
    qsizetype n = 0;
    while (n < l.size() && l[n] == QLatin1Char('\t')) ++n;
    // Leading tabs are measured as whole tab stops and the rest by the font's advance. For
    // example, one tab of 80 plus a 300-wide rest must fit a viewport of at least 380.
    EXPECT_LE(n * tab + fm.horizontalAdvance(l.mid(n)), ancho) << l.toStdString();
    // Only the headings and the blank line stand at the margin.
    if (!l.isEmpty() && l != QStringLiteral("Errores:") && l != QStringLiteral("Advertencias:"))
      EXPECT_EQ(n, 1) << l.toStdString();
    // Splitting on runs of whitespace drops tabs and line breaks, so the joined words compare only
    // the wording: no word is lost, split or added.
    palabras << l.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  }
  EXPECT_EQ(palabras.join(QLatin1Char(' ')),
            QString::fromStdString(texto).split(QRegularExpression(QStringLiteral("\\s+")),
                                                Qt::SkipEmptyParts)
                .join(QLatin1Char(' ')));
}

// The lines the calculation message shows for a text, with the box's width,
// its tab stop and its font.
struct MensajeVisto {
  QStringList lineas;
  int ancho = 0;
  qreal tab = 0;
  QFont fuente;
  // This is the same measure as the previous test, with the total truncated to an int.
  int Medir(const QString& l) const {
    qsizetype n = 0;
    while (n < l.size() && l[n] == QLatin1Char('\t')) ++n;
    return static_cast<int>(n * tab) + QFontMetrics(fuente).horizontalAdvance(l.mid(n));
  }
};

class CalculoEnvuelto : public FormatoCambiadores {
 protected:
  // The record's corregible flag is left at its default. Enter closes the box after the lines,
  // viewport width, tab stop and font have been captured, and the return value is what the box
  // showed.
  MensajeVisto Ver(const std::string& texto, const char* png = nullptr) {
    MensajeVisto v;
    runner_.ScriptDialog([&](Driver& d) {
      auto* caja = d.Dialog().Get<QPlainTextEdit>(CCalculoCambDlg::kIdTexto);
      v.lineas = caja->toPlainText().split(QLatin1Char('\n'));
      v.ancho = caja->viewport()->width();
      v.tab = caja->tabStopDistance();
      v.fuente = caja->font();
      if (png) d.Grab(Png(png));
      d.Enter();
    });
    DlgCalculoCambiadores dlg;
    dlg.texto = texto;
    fabrica_.CalculoCambiadores(dlg);
    return v;
  }

  // Each warning, given by its words, stands on lines of its own, in its
  // order, under one tab, that read as a paragraph should (ComprobarParrafo).
  static void Comprobar(const MensajeVisto& v, const std::vector<QStringList>& items) {
    // l is a cursor into the shown lines that only moves forward, so the items must appear in the
    // given order.
    std::size_t l = 0;
    for (const QStringList& item : items) {
      // Skip the headings and blank lines before the item.
      while (l < static_cast<std::size_t>(v.lineas.size()) &&
             Palabras(v.lineas[static_cast<qsizetype>(l)]).value(0) != item.value(0))
        ++l;
      QStringList vistas;
      std::vector<QString> suyas;
      // Lines are taken until as many words are seen as the item has, so the next item's lines
      // stay unread. A line that carries words of two items makes vistas differ from item.
      while (vistas.size() < item.size() && l < static_cast<std::size_t>(v.lineas.size())) {
        const QString& linea = v.lineas[static_cast<qsizetype>(l++)];
        EXPECT_TRUE(linea.startsWith(QLatin1Char('\t'))) << linea.toStdString();
        vistas << Palabras(linea);
        suyas.push_back(linea);
      }
      EXPECT_EQ(vistas, item);
      // The box breaks its lines a little short of its width (room for a
      // scroll bar): a line within a fifth of the width is full.
      ComprobarParrafo(suyas, item, v.ancho, v.ancho * 8 / 10, [&v](const QString& linea) { return v.Medir(linea); });
    }
  }
};

// The sample with utilities and an area at DT min 0,1: the check's two
// warnings, the second written over two lines, shown to the box's width.
TEST_F(CalculoEnvuelto, AvisosDelEjemploSinUnNumeroSueltoEnUnaLinea) {
  // Targets must be computed after the DT min is set and before the network. The result must be
  // warnings only, or no message would follow.
  CDiagrama m = CargarEjemplo("servicios_y_area.vdo");
  m.SetDTMin(0.1);
  m.CalcularObjetivos();
  ASSERT_EQ(m.CalcularRed(), kRedSoloAvisos);
  // This checks that the source text itself breaks the second warning with a newline and a tab, so
  // the test covers lines the check pre-breaks.
  ASSERT_NE(m.m_textoComprobacion.find("cambiador 1,\n\tpertenecen"), std::string::npos)
      << m.m_textoComprobacion;
  const MensajeVisto v = Ver(m.m_textoComprobacion, "calculo_avisos_ejemplo.png");
  // A line holding nothing but a signed number made of digits, dots or commas means a wrap left a
  // number alone on its line.
  for (const QString& l : v.lineas)
    EXPECT_FALSE(QRegularExpression(QStringLiteral("^\\s*[-+]?[0-9.,]+\\s*$")).match(l).hasMatch())
        << l.toStdString();
  Comprobar(v, {QString::fromUtf8("El cambiador 2 transmite calor a través del pinch").split(' '),
                QString::fromUtf8("Las corrientes 2 y 3, que se cruzan en el cambiador 1, pertenecen "
                                  "a diferentes áreas de integridad")
                    .split(' ')});
}

// Seeded random warnings and errors written as the network check writes
// them (the breaks of its own lines included), with numbers and labels of
// every length: each shown to the box's width, whole and in order, with no
// line ending where the next word would fit.
TEST_F(CalculoEnvuelto, AvisosAlAzarEnvueltosPorPalabras) {
  // The fixed seed makes every case reproducible; the trace prints it with the case number.
  constexpr unsigned kSemilla = 31337;
  std::mt19937 rng(kSemilla);
  const char* formas[] = {
      "El cambiador # viola la diferencia mínima de temperaturas",
      "Las corrientes @ y @, que se cruzan en el cambiador #,\n\tpertenecen a diferentes áreas de integridad",
      "La carga del cambiador #, que completa la corriente @, es negativa (% kW): \n\tlos demás "
      "cambiadores de la corriente superan su entalpía total",
      "El cambiador # transmite % kW, más que la entalpía total \n\tde la corriente @ (% kW)",
      "Los intervalos de temperatura de los cambiadores # y # del \n\tservicio # están solapados",
      "Las especificaciones de temperatura del cambiador # \n\testán fuera de los límites de "
      "temperatura de la corriente @",
  };
  // A coin picks the range. For example, a coin of 1 gives 1 + r % 9, that is 1 to 9, while 0
  // gives 1 to 99999, so both short and long numbers appear.
  const auto numero = [&] {
    return std::to_string(1 + rng() % (rng() % 2 ? 9 : 99999));
  };
  const auto decimal = [&] {
    // A mantissa below 10^6 is scaled by 2 to a power from -20 to 19. This gives values from tiny
    // fractions up to about 999999 × 2^19 ≈ 5.2e11.
    const double v = std::ldexp(static_cast<double>(rng() % 1000000), static_cast<int>(rng() % 40) - 20);
    // About one decimal in three gets a leading minus sign.
    return (rng() % 3 == 0 ? "-" : "") + NumTexto(v);
  };
  for (int caso = 0; caso < 30; ++caso) {
    SCOPED_TRACE("caso " + std::to_string(caso) + ", semilla " + std::to_string(kSemilla));
    std::string texto;
    std::vector<QStringList> items;
    // Each heading is followed by zero to three items and is written only when at least one item
    // follows. The second heading brings its own blank line.
    for (const char* cabecera : {"Advertencias:\n", "\n\nErrores:\n"}) {
      const int n = static_cast<int>(rng() % 4);
      if (n > 0) texto += cabecera;
      for (int k = 0; k < n; ++k) {
        std::string item;
        // In each form, # becomes a number, @ a number that half the time carries an "S" prefix,
        // and % a decimal.
        for (const char* c = formas[rng() % std::size(formas)]; *c; ++c) {
          if (*c == '#') item += numero();
          else if (*c == '@') item += rng() % 2 ? "S" + numero() : numero();
          else if (*c == '%') item += decimal();
          else item += *c;
        }
        // Each item starts on its own line after a tab. A form's own newline and tab then continue
        // it, as the check writes them.
        texto += "\n\t" + item;
        // The expected words come from whitespace splitting, so an item's internal break does not
        // count as a word.
        items.push_back(QString::fromStdString(item).split(QRegularExpression(QStringLiteral("\\s+")),
                                                           Qt::SkipEmptyParts));
      }
    }
    // A case where both headings drew zero items has nothing to show.
    if (items.empty()) continue;
    Comprobar(Ver(texto), items);
  }
}

}  // namespace
}  // namespace vardo::prueba
