// The docked streams table and the integrity-area bar in the running
// program, on the sample documents, with real mouse and key events: what
// they show, cell edits that keep what other commands changed, the click and
// double click on a row, and the choice of areas.
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <algorithm>
#include <random>

#include "app/core/document/comandos_documento.h"
#include "app/core/document/ids_comandos.h"
#include "app/core/panes/tabla_corrientes_panel.h"
#include "app/qt/barra_areas.h"
#include "app/qt/fabrica_dialogos_qt.h"
#include "app/qt/rejilla_corrientes.h"
#include "controls/grid/celdix.h"
#include "fixture.h"
#include "model/constantes.h"
#include "tests/comun/kit_controles.h"
#include "platform/core/numero_tecleado.h"
#include "platform/core/numtext.h"
#include "model/bifurcacion_edicion.h"
#include "tests/comun/problemas.h"

namespace vardo::prueba {
namespace {

class Paneles : public AppFixture {
 protected:
  void Abrir(const char* ejemplo) {
    AbrirEnVentana(ejemplo);
    if (HasFatalFailure()) return;
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NE(Barra(), nullptr);
  }
  CDiagrama& M() { return Doc()->m_Diagrama; }
  FabricaDialogosQt& Fabrica() { return static_cast<FabricaDialogosQt&>(app_->Fabrica()); }
  CRejillaCorrientesDlg* Panel() { return Marco().findChild<CRejillaCorrientesDlg*>(); }
  Celdix& Tabla() { return Panel()->Tabla(); }
  CAreasBarDlg* Barra() { return Marco().findChild<CAreasBarDlg*>(); }
  QStringList Fila(int r) {
    QStringList f;
    for (int c = 0; c < kColumnasTablaCorrientes; ++c) f << Tabla().TextMatrix(r, c);
    return f;
  }
  QStringList Entradas() {
    QStringList l;
    for (int i = 0; i < Barra()->Combo()->count(); ++i) l << Barra()->Combo()->itemText(i);
    return l;
  }
  void Guardar(QWidget* w, const char* nombre) {
    const QString ruta = QString::fromStdString(::testing::TempDir()) + QString::fromUtf8(nombre);
    EXPECT_TRUE(w->grab().save(ruta)) << nombre;
  }
  // The view's pixel of a drawing point.
  QPoint Pixel(Point p) {
    QWidget* lienzo = Vista()->viewport();
    const double dx = lienzo->logicalDpiX() / 2540.0, dy = lienzo->logicalDpiY() / 2540.0;
    return QPoint(static_cast<int>(std::ceil(p.x * dx)) - Vista()->horizontalScrollBar()->value(),
                  static_cast<int>(std::ceil(-p.y * dy)) - Vista()->verticalScrollBar()->value());
  }
  void Arrastrar(QPoint desde, int dx) {
    QWidget* lienzo = Vista()->viewport();
    QTest::mousePress(lienzo, Qt::LeftButton, Qt::NoModifier, desde);
    for (int d : {2, dx / 2, dx}) {
      const QPointF px(desde + QPoint(d, 0));
      QMouseEvent e(QEvent::MouseMove, px, lienzo->mapToGlobal(px), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
      QApplication::sendEvent(lienzo, &e);
    }
    QTest::mouseRelease(lienzo, Qt::LeftButton, Qt::NoModifier, desde + QPoint(dx, 0));
    Procesar();
  }
  QPoint Celda(int r, int c) {
    GridWidget* g = Tabla().Grid();
    return g->CellRect(r, c).center() - g->viewport()->geometry().topLeft();
  }
};

TEST_F(Paneles, TablaDeCorrientesAcopladaAbajoConLasCorrientesDelDocumento) {
  Abrir("latente_y_tabla.vdo");
  QDockWidget* dock = Marco().Dock(cmd::kVerTablaCorrientes);
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->windowTitle(), QStringLiteral("Tabla de corrientes"));
  EXPECT_EQ(Marco().dockWidgetArea(dock), Qt::BottomDockWidgetArea);
  EXPECT_EQ(Marco().Commands().State(cmd::kVerTablaCorrientes).checked, std::optional<bool>(true));
  ASSERT_EQ(Tabla().Rows(), 4);
  EXPECT_EQ(Fila(0), (QStringList{"Corriente", QString::fromUtf8("Descripción"), "Tipo", "Tipo calor",
                                  "T1 (K)", "T2 (K)", "H (kW)", "mcp (kW/K)"}));
  QStringList tipos;
  for (int r = 1; r < 4; ++r) {
    EXPECT_EQ(Tabla().TextMatrix(r, 0), QString::number(r));
    tipos << Tabla().TextMatrix(r, kColTipoCalor);
  }
  EXPECT_EQ(tipos, (QStringList{"Latente", "No Lineal", "Sensible"}));
  EXPECT_EQ(Tabla().TextMatrix(1, kColMcp), QStringLiteral("-"));
  EXPECT_EQ(Tabla().TextMatrix(3, kColMcp), QStringLiteral("3."));
  EXPECT_EQ(Tabla().ColWidth(kColDescripcion), 2500);
  EXPECT_EQ(Tabla().ColWidth(kColH), 1420);
  Guardar(dock, "/vardo_tabla_corrientes.png");

  // A new document shows the heading row alone.
  ASSERT_TRUE(app_->NuevoDocumento());
  Procesar();
  EXPECT_EQ(Tabla().Rows(), 1);
}

TEST_F(Paneles, EdicionesDeCeldaConTeclado) {
  Abrir("cuatro_corrientes.vdo");
  struct Caso {
    const char* que;
    int fila, col;
    const char* texto;
    int pasosDeshacer;  // undo steps after it
    std::function<void(const CCorriente&)> comprobar;
    const char* celdaH;  // the row's H cell after the refill
  };
  const Caso casos[] = {
      {"a hot stream's H of 500", 2, kColH, "500", 1,
       [](const CCorriente& s) { EXPECT_DOUBLE_EQ(s.GetH(kTSentinel, 1), -500.0); }, "-500."},
      {"T1 by 0.0005 K changes nothing", 1, kColT1, "293.1505", 1,
       [](const CCorriente& s) { EXPECT_DOUBLE_EQ(s.GetT1(), 293.15); }, "230."},
      {"T1 by 0.002 K", 1, kColT1, "293.152", 2,
       [](const CCorriente& s) {
         EXPECT_DOUBLE_EQ(s.GetT1(), 293.152);
         EXPECT_NEAR(s.GetH(kTSentinel, 1), (408.15 - 293.152) * 2.0, 1e-9);
       },
       "229.996"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EditCell(Tabla(), c.fila, c.col, c.texto);
    Procesar();
    c.comprobar(M().m_corrientes[static_cast<std::size_t>(c.fila - 1)]);
    EXPECT_EQ(Doc()->NumDeshacer(), c.pasosDeshacer);
    EXPECT_EQ(Tabla().TextMatrix(c.fila, kColH), QString::fromUtf8(c.celdaH));
  }
  EXPECT_TRUE(Doc()->IsModified());
  // Undo through the menu: the table follows the document.
  ASSERT_TRUE(Marco().Commands().Execute(cmd::kDeshacer));
  Procesar();
  EXPECT_EQ(Tabla().TextMatrix(1, kColT1), QStringLiteral("293.15"));

  // A paste of more rows than streams, answered Yes: default streams first.
  runner_.Script({Answer::Yes});
  // Column 0 holds the numbers, which a paste leaves alone.
  Tabla().PasteText(QString::fromUtf8("1\tC1\tFría\tSensible\t300\t400\t0\t2\n"
                                      "2\tH2\tCaliente\tSensible\t500\t400\t0\t1\n"
                                      "3\tx\tCaliente\tSensible\t1\t2\t3\t4\n"
                                      "4\tx\tCaliente\tSensible\t1\t2\t3\t4\n"
                                      "5\tNueva\tCaliente\tSensible\t450\t350\t0\t2\n"));
  Procesar();
  ASSERT_EQ(M().GetNumCorrientes(), 5);
  EXPECT_DOUBLE_EQ(M().m_corrientes[0].GetH(kTSentinel, 1), 200.0);
  EXPECT_DOUBLE_EQ(M().m_corrientes[1].GetH(kTSentinel, 1), -100.0);
  EXPECT_EQ(M().m_corrientes[4].GetNombre(), "Nueva");
  EXPECT_DOUBLE_EQ(M().m_corrientes[4].GetH(kTSentinel, 1), -200.0);
  EXPECT_EQ(Tabla().Rows(), 6);
  EXPECT_EQ(Tabla().TextMatrix(5, kColTipo), QStringLiteral("Caliente"));
}

TEST_F(Paneles, UnMcpTecleadoPorLaReglaDeLosNumeros) {
  Abrir("cuatro_corrientes.vdo");
  const double mcp = M().m_corrientes[0].m_mcp;
  const QString antes = Tabla().TextMatrix(1, kColMcp);
  ASSERT_FALSE(Doc()->IsModified());
  // Refused first, on the untouched document: the cell shows its text again
  // and the document is as it was.
  struct Caso {
    const char* texto;
    const char* mensaje;
  };
  const Caso rechazos[] = {
      {"abc", "Introduzca un número."},
      {"1e308", "Con este valor el calor de la corriente no es un número finito."},
  };
  for (const Caso& c : rechazos) {
    SCOPED_TRACE(c.texto);
    runner_.Clear();
    EditCell(Tabla(), 1, kColMcp, c.texto);
    Procesar();
    EXPECT_EQ(runner_.Log().size(), 1u);
    if (!runner_.Log().empty()) EXPECT_EQ(runner_.Log()[0].text, c.mensaje);
    EXPECT_EQ(Tabla().TextMatrix(1, kColMcp), antes);
    EXPECT_DOUBLE_EQ(M().m_corrientes[0].m_mcp, mcp);
    EXPECT_EQ(Doc()->NumDeshacer(), 0);
    EXPECT_FALSE(Doc()->IsModified());
  }
  // A decimal comma is a decimal point: one undo step.
  runner_.Clear();
  EditCell(Tabla(), 1, kColMcp, "1,5");
  Procesar();
  EXPECT_TRUE(runner_.Log().empty());
  EXPECT_DOUBLE_EQ(M().m_corrientes[0].m_mcp, 1.5);
  EXPECT_EQ(Tabla().TextMatrix(1, kColMcp), QStringLiteral("1.5"));
  EXPECT_EQ(Doc()->NumDeshacer(), 1);
  EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(Paneles, EdicionTrasBorrarUnServicioYArrastrarUnCambiador) {
  Abrir("servicios_y_area.vdo");
  ASSERT_EQ(M().GetNumServicios(), 2);
  ASSERT_EQ(M().GetNumCambiadores(), 3);
  // The utility deleted through its menu command.
  M().SeleccionarCorriente(kRefServicio + 1);
  Vista()->SetEstadoEdicion(kSelCorriente);
  runner_.Script({Answer::Yes});
  ASSERT_TRUE(EjecutarComandoDocumento(*Doc(), cmd::kBorrarServicioSel));
  Procesar();
  ASSERT_EQ(M().GetNumServicios(), 1);
  const int cambiadores = M().GetNumCambiadores();  // the utility's went with it
  // An exchanger dragged on the grid diagram.
  const Rect& r = M().m_cambiadores[0].rectCaliente;
  ASSERT_NE(r.top, 0);
  const Rect antes = r;
  Arrastrar(Pixel(Point{static_cast<std::int32_t>(r.left + r.Width() / 2),
                        static_cast<std::int32_t>(r.bottom + r.Height() / 2)}),
            -60);  // left, onto free stretches of its rows
  const Rect movido = M().m_cambiadores[0].rectCaliente;
  ASSERT_LT(movido.left, antes.left - 1000);
  const int pasos = Doc()->NumDeshacer();

  // A cell edit keeps both.
  EditCell(Tabla(), 1, kColDescripcion, "Primera");
  Procesar();
  EXPECT_EQ(M().m_corrientes[0].GetNombre(), "Primera");
  EXPECT_EQ(M().GetNumServicios(), 1);
  EXPECT_EQ(M().GetNumCambiadores(), cambiadores);
  EXPECT_EQ(M().m_cambiadores[0].rectCaliente, movido);
  EXPECT_EQ(Doc()->NumDeshacer(), pasos + 1);
  // And so does its undo.
  ASSERT_TRUE(Marco().Commands().Execute(cmd::kDeshacer));
  Procesar();
  EXPECT_NE(M().m_corrientes[0].GetNombre(), "Primera");
  EXPECT_EQ(M().GetNumServicios(), 1);
  EXPECT_EQ(M().m_cambiadores[0].rectCaliente, movido);
}

// The user's "Pegar": the clipboard's text pasted by the pane's button.
void PegarConElBoton(Celdix& t, const char* texto) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(texto));
  QTest::mouseClick(t.PegarButton(), Qt::LeftButton);
  Procesar();
}

TEST_F(Paneles, PegarTemperaturasQueNoSonMayoresQueCeroSeRechazaEntero) {
  Abrir("cuatro_corrientes.vdo");
  // One good paste first, with a decimal comma: one undo step.
  PegarConElBoton(Tabla(), "1\tC1\tFría\tSensible\t300,5\t400\t0\t2\n");
  ASSERT_DOUBLE_EQ(M().m_corrientes[0].GetT1(), 300.5);
  ASSERT_EQ(Doc()->NumDeshacer(), 1);
  const std::vector<FilaTablaCorrientes> filas = FilasTablaCorrientes(M());
  QStringList tabla;
  for (int r = 0; r < Tabla().Rows(); ++r) tabla << Fila(r).join('|');

  struct Caso {
    const char* que;
    const char* texto;
    int preguntas;  // "Pegar Tabla" asked first
  };
  const Caso casos[] = {
      {"T1 of -50 K", "1\tC1\tFría\tSensible\t-50\t400\t0\t2\n", 0},
      {"T1 of -50,5 K beside a good row",
       "1\tC1\tFría\tSensible\t310\t400\t0\t2\n2\tH2\tCaliente\tSensible\t-50,5\t400\t0\t1\n", 0},
      {"T2 of 0 K", "1\tC1\tFría\tSensible\t300\t0\t0\t2\n", 0},
      {"a new row without T1 (0 K)",
       "1\tC1\tFría\tSensible\t300,5\t400\t0\t2\n2\tx\tCaliente\tSensible\t500\t400\t0\t1\n"
       "3\tx\tCaliente\tSensible\t1\t2\t3\t4\n4\tx\tCaliente\tSensible\t1\t2\t3\t4\n"
       "5\tNueva\tCaliente\tSensible\t\t350\t0\t2\n",
       1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    runner_.Clear();
    runner_.Script({Answer::Yes});
    PegarConElBoton(Tabla(), c.texto);
    ASSERT_EQ(runner_.Log().size(), static_cast<std::size_t>(c.preguntas + 1));
    EXPECT_EQ(runner_.Log().back().text, "Introduzca una temperatura mayor que 0 K.");
    EXPECT_EQ(runner_.Log().back().icon, MsgIcon::Warning);
    // Nothing of it stays: the streams, the undo steps, the table.
    EXPECT_EQ(M().GetNumCorrientes(), 4);
    const std::vector<FilaTablaCorrientes> ahora = FilasTablaCorrientes(M());
    for (std::size_t i = 0; i < filas.size() && i < ahora.size(); ++i)
      EXPECT_EQ(ahora[i].celdas, filas[i].celdas) << "stream " << i + 1;
    EXPECT_EQ(Doc()->NumDeshacer(), 1);
    QStringList visto;
    for (int r = 0; r < Tabla().Rows(); ++r) visto << Fila(r).join('|');
    EXPECT_EQ(visto, tabla);
  }

  // The file saved afterwards holds the good paste, not the refused ones.
  ASSERT_TRUE(Ejecutar(cmd::kGuardar));
  CVardoDoc leido;
  ASSERT_TRUE(leido.OnOpenDocument(Doc()->GetPathName()).ok);
  ASSERT_EQ(leido.m_Diagrama.GetNumCorrientes(), 4);
  EXPECT_DOUBLE_EQ(leido.m_Diagrama.m_corrientes[0].GetT1(), 300.5);
  EXPECT_DOUBLE_EQ(leido.m_Diagrama.m_corrientes[1].GetT1(), M().m_corrientes[1].GetT1());
}

TEST_F(Paneles, CopiarTablaYPegarDevuelveLaMismaTabla) {
  for (const char* ejemplo : {"cuatro_corrientes.vdo", "latente_y_tabla.vdo"}) {
    SCOPED_TRACE(ejemplo);
    Abrir(ejemplo);
    const int n = M().GetNumCorrientes();
    const std::vector<FilaTablaCorrientes> filas = FilasTablaCorrientes(M());
    // "Copiar Tabla" from the grid's menu, headings and all.
    QAction* copiar = Tabla().Menu()->findChild<QAction*>(QStringLiteral("CopyTable"));
    ASSERT_NE(copiar, nullptr);
    copiar->trigger();
    ASSERT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Corriente\t")));

    // Pasted back at once: no row more, nothing changed, no undo step.
    runner_.Clear();
    QTest::mouseClick(Tabla().PegarButton(), Qt::LeftButton);
    Procesar();
    EXPECT_TRUE(runner_.Log().empty());
    EXPECT_EQ(M().GetNumCorrientes(), n);
    EXPECT_EQ(Tabla().Rows(), n + 1);
    EXPECT_EQ(Doc()->NumDeshacer(), 0);
    EXPECT_FALSE(Doc()->IsModified());

    // After a name is changed, the paste brings the copied one back, each
    // stream in its own row.
    EditCell(Tabla(), 1, kColDescripcion, "Otra");
    Procesar();
    ASSERT_EQ(M().m_corrientes[0].GetNombre(), "Otra");
    QTest::mouseClick(Tabla().PegarButton(), Qt::LeftButton);
    Procesar();
    EXPECT_TRUE(runner_.Log().empty());
    ASSERT_EQ(M().GetNumCorrientes(), n);
    const std::vector<FilaTablaCorrientes> ahora = FilasTablaCorrientes(M());
    for (std::size_t i = 0; i < filas.size(); ++i)
      EXPECT_EQ(ahora[i].celdas, filas[i].celdas) << "stream " << i + 1;
    EXPECT_EQ(Doc()->NumDeshacer(), 2);
    Doc()->SetModifiedFlag(false);
    app_->CerrarTodos();
    Procesar();
    app_.reset();
    Procesar();
  }
}

TEST_F(Paneles, ClicSeleccionaYDobleClicAbreLaCorriente) {
  Abrir("cuatro_corrientes.vdo");
  std::vector<std::int32_t> abiertas;
  Fabrica().Registrar<DlgCorrientes>([&](QWidget*, DlgCorrientes& d) {
    abiertas.push_back(d.corriente);
    return false;
  });
  GridWidget* g = Tabla().Grid();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Celda(3, kColNumero));
  Procesar();
  EXPECT_EQ(M().m_corrienteSel, 2);
  EXPECT_EQ(Vista()->EstadoEdicion(), kSelCorriente);
  EXPECT_TRUE(abiertas.empty());

  // The double click (its first press selects the row) opens the streams
  // sheet on the row's stream, once, after the grid's event is done.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Celda(2, kColNumero));
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Celda(2, kColNumero));
  EXPECT_TRUE(abiertas.empty());
  Procesar();
  EXPECT_EQ(abiertas, std::vector<std::int32_t>{1});
  EXPECT_EQ(M().m_corrienteSel, 1);
  EXPECT_EQ(Doc()->NumDeshacer(), 0);

  // A double click on a column heading selects the column and opens nothing.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Celda(0, kColNumero));
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Celda(0, kColNumero));
  Procesar();
  EXPECT_EQ(abiertas, std::vector<std::int32_t>{1});
  EXPECT_EQ(Doc()->NumDeshacer(), 0);
}

// Deleting a row with the red cross asks first, and the question says what
// goes with the row: the whole split a branch row belongs to, every row of
// it, and the exchangers on the streams that go. "No" leaves the document
// as it was; "Sí" takes exactly what was said, and so does the saved file.
TEST_F(Paneles, BorrarUnaFilaDiceAntesLoQueSeLlevaConElla) {
  Abrir("cuatro_corrientes.vdo");
  // C1, C3, H4, then H2 split at 420 K into rows 4 to 7; four exchangers,
  // three on the split; a last stream, row 8, with none.
  CDiagrama d = CuatroCorrientes();
  ASSERT_EQ(BifurcarCorriente(d, 1, 420, 350, 350, 50, 50), 0);
  d.AddCambiador(kModoQ, 4, 1, kTipoExtremo, 0, 0, 0, kTipoExtremo, 0, 0, 0, 1, 20);
  d.AddCambiador(kModoQ, 5, 0, kTipoExtremo, 0, 0, 0, kTipoExtremo, 0, 0, 0, 1, 20);
  d.AddCambiador(kModoQ, 3, 1, kTipoExtremo, 0, 0, 0, kTipoExtremo, 0, 0, 0, 1, 10);
  d.AddCambiador(kModoQ, 2, 0, kTipoExtremo, 0, 0, 0, kTipoExtremo, 0, 0, 0, 1, 30);
  d.AddCorriente(500, 400, 1.0, 0, 0);
  ReconstruirListas(d);
  const std::string pregunta = "¿Confirma que desea eliminar la fila seleccionada?";
  struct Caso {
    int fila;
    std::string texto;
    int corrientes, cambiadores;  // left after "Sí"
  };
  const Caso casos[] = {
      {5,
       "Con la fila 5 se eliminarán la corriente bifurcada a la que pertenece (filas 4, 5, 6 y "
       "7) y sus 3 cambiadores.\n\n" + pregunta,
       4, 1},
      {7,
       "Con la fila 7 se eliminarán la corriente bifurcada a la que pertenece (filas 4, 5, 6 y "
       "7) y sus 3 cambiadores.\n\n" + pregunta,
       4, 1},
      {3, "Con la fila 3 se eliminará también su cambiador.\n\n" + pregunta, 7, 3},
      {1, "Con la fila 1 se eliminarán también sus 2 cambiadores.\n\n" + pregunta, 7, 2},
      {8, pregunta, 7, 4},
  };
  GridWidget* g = Tabla().Grid();
  for (const Caso& c : casos) {
    SCOPED_TRACE("row " + std::to_string(c.fila));
    Doc()->m_Diagrama = d;
    Doc()->ActualizarContadores();
    Doc()->SetModifiedFlag(false);
    Procesar();
    ASSERT_EQ(Tabla().Rows(), 9);
    const int pasos = Doc()->NumDeshacer();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Celda(c.fila, kColNumero));
    Procesar();
    ASSERT_EQ(Tabla().GetSelRow(), c.fila);

    // "No" leaves everything as it was; "Sí" takes what was said.
    for (const Answer respuesta : {Answer::No, Answer::Yes}) {
      const bool si = respuesta == Answer::Yes;
      SCOPED_TRACE(si ? "Sí" : "No");
      runner_.Clear();
      runner_.Script({respuesta});
      QTest::mouseClick(Tabla().DelButton(), Qt::LeftButton);
      Procesar();
      ASSERT_FALSE(runner_.Log().empty());
      EXPECT_EQ(runner_.Log()[0].text, c.texto);
      EXPECT_EQ(runner_.Log()[0].buttons, MsgButtons::YesNo);
      EXPECT_EQ(M().GetNumCorrientes(), si ? c.corrientes : 8);
      EXPECT_EQ(M().GetNumCambiadores(), si ? c.cambiadores : 4);
      EXPECT_EQ(Tabla().Rows(), (si ? c.corrientes : 8) + 1);
      EXPECT_EQ(Doc()->NumDeshacer(), si ? pasos + 1 : pasos);
      EXPECT_EQ(Doc()->IsModified(), si);
    }
    // The file keeps it.
    ASSERT_TRUE(Ejecutar(cmd::kGuardar));
    CVardoDoc leido;
    ASSERT_TRUE(leido.OnOpenDocument(Doc()->GetPathName()).ok);
    EXPECT_EQ(leido.m_Diagrama.GetNumCorrientes(), c.corrientes);
    EXPECT_EQ(leido.m_Diagrama.GetNumCambiadores(), c.cambiadores);
  }
}

// Types text key by key into whatever has the focus, as a keyboard does.
void Teclear(const std::string& texto) {
  for (const QChar ch : QString::fromStdString(texto)) {
    QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
  }
}

// After Enter the edit moves on to the next cell; Escape drops that edit
// and leaves the cell selected. Typing into it then, or clicking it and
// typing, edits it like any other cell: nothing typed is lost, and the file
// keeps it.
TEST_F(Paneles, TeclearEnLaCeldaSeleccionadaLaEdita) {
  Abrir("cuatro_corrientes.vdo");
  GridWidget* g = Tabla().Grid();
  struct Caso {
    const char* que;
    bool clic;  // the selected cell clicked once before typing
    const char* texto;
  };
  const Caso casos[] = {{"clicked once, then typed", true, "300"},
                        {"typed straight away", false, "301,5"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EditCell(Tabla(), 1, kColT1, "295");
    Procesar();
    ASSERT_DOUBLE_EQ(M().m_corrientes[0].GetT1(), 295.0);
    ASSERT_EQ(g->Col(), kColT2);
    ASSERT_TRUE(Tabla().EditorOpen());
    QTest::keyClick(Tabla().TextEditor(), Qt::Key_Escape);
    Procesar();
    ASSERT_FALSE(Tabla().EditorOpen());
    if (c.clic) {
      QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Celda(1, kColT2));
      Procesar();
      EXPECT_TRUE(Tabla().EditorOpen());
    }
    Teclear(c.texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Procesar();
    const double esperado = *LeerNumeroTecleado(c.texto);
    EXPECT_DOUBLE_EQ(M().m_corrientes[0].GetT2(), esperado);
    ASSERT_TRUE(Ejecutar(cmd::kGuardar));
    CVardoDoc leido;
    ASSERT_TRUE(leido.OnOpenDocument(Doc()->GetPathName()).ok);
    EXPECT_DOUBLE_EQ(leido.m_Diagrama.m_corrientes[0].GetT1(), 295.0);
    EXPECT_DOUBLE_EQ(leido.m_Diagrama.m_corrientes[0].GetT2(), esperado);
  }
  // Enter in the table's last cell, which has no next one, commits it there.
  ClickCell(Tabla(), 4, kColMcp);
  Tabla().TextEditor()->selectAll();
  Teclear("2,25");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Procesar();
  EXPECT_DOUBLE_EQ(M().m_corrientes[3].m_mcp, 2.25);
  EXPECT_FALSE(Tabla().EditorOpen());
  EXPECT_EQ(QApplication::focusWidget(), g);

  // A read-only cell takes no typing: the keys change nothing.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Celda(2, kColNumero));
  Procesar();
  const int pasos = Doc()->NumDeshacer();
  Teclear("7");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Procesar();
  EXPECT_EQ(Tabla().TextMatrix(2, kColNumero), QStringLiteral("2"));
  EXPECT_EQ(Doc()->NumDeshacer(), pasos);
}

// A cell left for anything outside the pane, by a click on an empty part of
// the grid diagram or on the DT min field, is committed as Enter commits
// it: a temperature lands in the document (and the file), text that is no
// temperature is refused with its message and changes nothing.
TEST_F(Paneles, UnaCeldaDejadaConUnClicFueraSeConfirma) {
  Abrir("cuatro_corrientes.vdo");
  const double t1 = M().m_corrientes[0].GetT1();
  struct Caso {
    const char* que;
    const char* texto;
    const char* mensaje;  // nullptr: taken
    bool vista;           // left for the grid diagram, else for the DT min field
  };
  const Caso casos[] = {
      {"295 for the grid diagram", "295", nullptr, true},
      {"296,5 for the DT min field", "296,5", nullptr, false},
      {"abc for the grid diagram", "abc", "Introduzca un número.", true},
      {"-5 for the DT min field", "-5", "Introduzca una temperatura mayor que 0 K.", false},
  };
  double esperado = t1;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    runner_.Clear();
    ClickCell(Tabla(), 1, kColT1);
    Tabla().TextEditor()->selectAll();
    QTest::keyClicks(Tabla().TextEditor(), QString::fromUtf8(c.texto));
    if (c.vista) {
      QWidget* lienzo = Vista()->viewport();
      QTest::mouseClick(lienzo, Qt::LeftButton, Qt::NoModifier,
                        QPoint(lienzo->width() - 4, lienzo->height() - 4));
    } else {
      QTest::mouseClick(Marco().Field(), Qt::LeftButton);
    }
    Procesar();
    EXPECT_FALSE(Tabla().EditorOpen());
    if (!c.mensaje) {
      esperado = *LeerNumeroTecleado(c.texto);
      EXPECT_TRUE(runner_.Log().empty());
    } else {
      ASSERT_EQ(runner_.Log().size(), 1u);
      EXPECT_EQ(runner_.Log()[0].text, c.mensaje);
      EXPECT_EQ(runner_.Log()[0].icon, MsgIcon::Warning);
    }
    EXPECT_DOUBLE_EQ(M().m_corrientes[0].GetT1(), esperado);
    EXPECT_EQ(Tabla().TextMatrix(1, kColT1).toStdString(), NumTexto(esperado, 7));
  }
  ASSERT_TRUE(Ejecutar(cmd::kGuardar));
  CVardoDoc leido;
  ASSERT_TRUE(leido.OnOpenDocument(Doc()->GetPathName()).ok);
  EXPECT_DOUBLE_EQ(leido.m_Diagrama.m_corrientes[0].GetT1(), 296.5);
}

// Random sessions on the pane (seeded): a cell reached by a click, by a
// click on the cell already selected, or by typing into the selected cell;
// a number typed with "." or ",", or text that is no number, or a
// temperature not above 0 K; the cell left by Enter, a click on another
// cell, on the grid diagram or on the DT min field, or dropped by Escape.
// Every value taken lands in the document, every refused one is said once
// with its message and changes nothing, and Escape changes nothing.
TEST_F(Paneles, SesionesAlAzarNingunValorTecleadoSePierde) {
  Abrir("cuatro_corrientes.vdo");
  GridWidget* g = Tabla().Grid();
  const int columnas[] = {kColDescripcion, kColT1, kColT2, kColMcp};
  for (const unsigned semilla : {3u, 2024u}) {
    std::mt19937 azar(semilla);
    const auto entre = [&](int a, int b) { return a + static_cast<int>(azar() % (b - a + 1)); };
    for (int paso = 0; paso < 14; ++paso) {
      const int fila = entre(1, 4);
      const int col = columnas[entre(0, 3)];
      const int llegada = entre(0, 2);  // click; click the selected cell; type into it
      const int salida = entre(0, 4);   // Enter; another cell; grid diagram; DT min; Escape
      const CCorriente& s = M().m_corrientes[static_cast<std::size_t>(fila - 1)];
      // What is typed, and what it must give.
      std::string texto, mensaje;
      double numero = 0.0;
      const int clase = entre(0, 3);
      if (col == kColDescripcion) {
        texto = "n" + std::to_string(paso);
      } else if (clase == 0) {
        texto = "x" + std::to_string(entre(1, 9));
        mensaje = "Introduzca un número.";
      } else if (clase == 1 && col != kColMcp) {
        texto = std::to_string(-entre(0, 50));
        mensaje = "Introduzca una temperatura mayor que 0 K.";
      } else {
        const double otro = col == kColT1 ? s.GetT2() : s.GetT1();
        const double actual = col == kColT1 ? s.GetT1() : col == kColT2 ? s.GetT2() : s.m_mcp;
        do {
          numero = col == kColMcp ? entre(5, 500) / 100.0 : entre(25000, 60000) / 100.0;
        } while (std::fabs(numero - actual) < 0.05 ||
                 (col != kColMcp && std::fabs(numero - otro) < 1.0));
        texto = NumTexto(numero, 7);
        if (texto.back() == '.') texto.pop_back();
        if (entre(0, 1) == 1) std::replace(texto.begin(), texto.end(), '.', ',');
      }
      SCOPED_TRACE("seed " + std::to_string(semilla) + ", step " + std::to_string(paso) + ": \"" +
                   texto + "\" in " + std::to_string(fila) + "," + std::to_string(col) +
                   ", arrival " + std::to_string(llegada) + ", leave " + std::to_string(salida));
      const std::string nombre = s.GetNombre();
      const double t1 = s.GetT1(), t2 = s.GetT2(), mcp = s.m_mcp;

      // Reaching the cell.
      const auto clic = [&](int r, int c) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Celda(r, c));
        Procesar();
      };
      if (llegada == 0) {
        clic(fila, col);
      } else {
        if (g->Row() != fila || g->Col() != col) clic(fila, col);
        if (Tabla().EditorOpen()) {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
          Procesar();
        }
        ASSERT_FALSE(Tabla().EditorOpen());
        if (llegada == 1) clic(fila, col);
      }
      ASSERT_EQ(g->Row(), fila);
      ASSERT_EQ(g->Col(), col);
      if (llegada != 2) {
        ASSERT_TRUE(Tabla().EditorOpen());
        Tabla().TextEditor()->selectAll();
      }
      runner_.Clear();
      Teclear(texto);
      ASSERT_TRUE(Tabla().EditorOpen());
      ASSERT_EQ(Tabla().TextEditor()->text().toStdString(), texto);

      // Leaving it.
      switch (salida) {
        case 0:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          break;
        case 1:
          QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                            Celda(fila == 4 ? 1 : fila + 1, kColNumero));
          break;
        case 2: {
          QWidget* lienzo = Vista()->viewport();
          QTest::mouseClick(lienzo, Qt::LeftButton, Qt::NoModifier,
                            QPoint(lienzo->width() - 4, lienzo->height() - 4));
          break;
        }
        case 3:
          QTest::mouseClick(Marco().Field(), Qt::LeftButton);
          break;
        default:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
          break;
      }
      Procesar();

      const CCorriente& d = M().m_corrientes[static_cast<std::size_t>(fila - 1)];
      const bool tomado = salida != 4 && mensaje.empty();
      if (salida != 4 && !mensaje.empty()) {
        ASSERT_EQ(runner_.Log().size(), 1u);
        EXPECT_EQ(runner_.Log()[0].text, mensaje);
      } else {
        EXPECT_TRUE(runner_.Log().empty());
      }
      EXPECT_EQ(d.GetNombre(), tomado && col == kColDescripcion ? texto : nombre);
      EXPECT_DOUBLE_EQ(d.GetT1(), tomado && col == kColT1 ? numero : t1);
      EXPECT_DOUBLE_EQ(d.GetT2(), tomado && col == kColT2 ? numero : t2);
      EXPECT_DOUBLE_EQ(d.m_mcp, tomado && col == kColMcp ? numero : mcp);
      if (HasFailure()) return;
    }
  }
}

TEST_F(Paneles, BarraDeAreasNorteYSur) {
  Abrir("servicios_y_area.vdo");
  ASSERT_EQ(M().m_areas.size(), 2u);
  M().m_areas[0].SetNombre("Norte");
  M().m_areas[1].SetNombre("Sur");
  for (CAreaIntegridad& a : M().m_areas) a.mostrada = 1;
  Doc()->ActualizarContadores();
  Procesar();
  QComboBox* combo = Barra()->Combo();
  EXPECT_EQ(Entradas(), (QStringList{"1 Norte", "2 Sur", "Diagrama Completo", "1 Norte;2 Sur;"}));
  EXPECT_EQ(combo->currentIndex(), 3);
  Guardar(Barra(), "/vardo_barra_areas.png");
  Guardar(&Marco(), "/vardo_ventana_paneles.png");

  // The listing entry chosen from the open list keeps both shown.
  combo->showPopup();
  Procesar();
  QAbstractItemView* lista = combo->view();
  ASSERT_TRUE(lista->isVisible());
  // The combo ignores a release that comes as quickly as a double click.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier,
                    lista->visualRect(lista->model()->index(3, 0)).center());
  Procesar();
  EXPECT_EQ(M().m_areas[0].mostrada, 1);
  EXPECT_EQ(M().m_areas[1].mostrada, 1);
  EXPECT_EQ(combo->currentIndex(), 3);

  // Up to "Diagrama Completo": every stream shown; up again: Sur alone.
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Up);
  Procesar();
  EXPECT_EQ(M().m_areas[0].mostrada, 0);
  EXPECT_EQ(M().m_areas[1].mostrada, 0);
  EXPECT_EQ(Entradas(), (QStringList{"1 Norte", "2 Sur", "Diagrama Completo"}));
  EXPECT_EQ(combo->currentIndex(), 2);
  QTest::keyClick(combo, Qt::Key_Up);
  Procesar();
  EXPECT_EQ(M().m_areas[0].mostrada, 0);
  EXPECT_EQ(M().m_areas[1].mostrada, 1);
  EXPECT_EQ(combo->currentIndex(), 1);
  // No undo step, not modified.
  EXPECT_EQ(Doc()->NumDeshacer(), 0);
  EXPECT_FALSE(Doc()->IsModified());

  // Deleting the areas leaves "Diagrama Completo" alone.
  M().BorrarArea(1);
  M().BorrarArea(0);
  Doc()->ActualizarContadores();
  EXPECT_EQ(Entradas(), QStringList{"Diagrama Completo"});
}

TEST_F(Paneles, OcultarLaBarraDeAreasConElFocoEnSuListaDejaElDocumentoActivo) {
  Abrir("servicios_y_area.vdo");
  CVardoDoc* activo = Doc();
  ASSERT_NE(app_->AbrirDocumento(CopiaEjemplo("cuatro_corrientes.vdo")), nullptr);
  Procesar();
  ASSERT_EQ(Marco().Marcos().size(), 2u);
  // Back to the first document, whose window comes before the bar in the
  // focus order, the second after it.
  Marco().ActivateChild(Marco().Marcos().front());
  Procesar();
  ASSERT_EQ(Doc(), activo);
  QComboBox* combo = Barra()->Combo();
  // The user opens the list and closes it with Escape: the focus stays on it.
  QTest::mouseClick(combo, Qt::LeftButton);
  Procesar();
  QTest::keyClick(combo->view(), Qt::Key_Escape);
  Procesar();
  ASSERT_EQ(QApplication::focusWidget(), combo);
  ASSERT_TRUE(Ejecutar(cmd::kVerBarraAreas));
  EXPECT_TRUE(Barra()->isHidden() || !Barra()->isVisible());
  EXPECT_EQ(Doc(), activo);
  EXPECT_EQ(CVardoDoc::GetDocActivo(), activo);
  EXPECT_EQ(QApplication::focusWidget(), Vista());
  // Shown again, it lists the active document's areas.
  ASSERT_TRUE(Ejecutar(cmd::kVerBarraAreas));
  EXPECT_EQ(Entradas(), (QStringList{"1 Area 1", "2 Area 2", "Diagrama Completo"}));
  EXPECT_EQ(Doc(), activo);
}

// The pane's refill costs one write per cell and no re-dimensioning of the
// read-only flags beyond one per change of size: a model of 4n streams costs
// four times the writes of one of n, and the flags still follow each row.
TEST(TablaCorrientesGrande, RellenarCuestaLoQueSusCeldas) {
  CRejillaCorrientesDlg panel;
  Celdix& t = panel.Tabla();
  auto modelo = [](int n) {
    CDiagrama d;
    for (int i = 0; i < n; ++i) {
      const double a = 300.0 + i % 97, b = 420.0 + i % 89;
      if (i % 3 == 0) d.AddCorriente(a, a, 50.0, 1, 1);  // latent
      else d.AddCorriente(i % 2 ? a : b, i % 2 ? b : a, 2.0, i % 2, 0);
    }
    return d;
  };
  std::size_t escrituras[2] = {};
  for (int k = 0; k < 2; ++k) {
    const int n = k == 0 ? 1'500 : 6'000;
    SCOPED_TRACE(n);
    const CDiagrama d = modelo(n);
    panel.ActualizarTablaCorrientes(d);  // a new size
    const std::size_t flags = t.FlagResizes();
    const std::size_t antes = t.Grid()->TextWrites();
    panel.ActualizarTablaCorrientes(d);  // the same size again
    escrituras[k] = t.Grid()->TextWrites() - antes;
    EXPECT_EQ(t.FlagResizes(), flags);
    ASSERT_EQ(t.Rows(), n + 1);
    EXPECT_EQ(t.TextMatrix(n, kColNumero), QString::number(n));
  }
  EXPECT_EQ(escrituras[0], 1'500u * kColumnasTablaCorrientes);
  EXPECT_EQ(escrituras[1], 4 * escrituras[0]);
}

}  // namespace
}  // namespace vardo::prueba
