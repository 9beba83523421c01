/*
 * Builds and runs the program's main MDI window. The constructor defines every command from the
 * static table, then builds the toolbars, status panes, menus and key tables, and binds each
 * command either to the frame itself or to the active document. The frame also serves as a set of
 * ports: the autosave object gets its timers, status text and save action from it, and documents
 * push their model into the docked panes through it. Docked panes are registered early but only
 * created at the first activation, and each change of active child window resets the active
 * document and view and refreshes the panes from that document.
 */
#include "app/qt/ventana_principal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/qt/dlg_autograbacion.h"
#include "app/core/document/comandos_documento.h"
#include "app/core/document/documento.h"
#include "app/qt/iconos.h"
#include "app/core/document/ids_comandos.h"
#include "app/qt/marco_hijo.h"
#include "app/qt/vista.h"
#include "dialogs/entry/dlg_correo.h"
#include "platform/core/numtext.h"
#include "platform/qt/filedialogs.h"
#include "platform/qt/frameworktexts.h"
#include "platform/qt/messagerunner.h"

namespace vardo {

namespace {

// One entry of the command table: an id, plus the two texts that DefinirComandos passes to the
// command registry together with the command's icon.
struct DefComando {
  // Id from the cmd namespace; the bars, menus, keys and handlers refer to the command by this
  // value.
  int id;
  const char* texto;   // menu text
  const char* ayuda;   // fly-by prompt, then the tooltip after a newline
};

// Every command the menus, toolbars and keys show.
const DefComando kComandos[] = {
    // File
    {cmd::kNuevo, "&Nuevo\tCtrl+N", "Crea un documento nuevo\nNuevo"},
    {cmd::kAbrir, "&Abrir...\tCtrl+A", "Abre un documento existente\nAbrir"},
    {cmd::kCerrar, "&Cerrar", "Cierra el documento activo\nCerrar"},
    {cmd::kGuardar, "&Guardar\tCtrl+G", "Guarda el documento activo\nGuardar"},
    {cmd::kGuardarComo, "Guardar c&omo...", "Guarda el documento activo con otro nombre\nGuardar como"},
    {cmd::kConfigurarImpresion, "Configurar impresión...", "Cambia la impresora y sus opciones\nConfigurar impresión"},
    {cmd::kImprimir, "&Imprimir...\tCtrl+I", "Imprime el documento activo\nImprimir"},
    {cmd::kConfigurarImpresora, "Con&figurar impresora...", "Cambia la impresora y sus opciones\nConfigurar impresora"},
    {cmd::kEnviar, "&Enviar", "Envía el documento activo por correo electrónico\nEnviar"},
    {cmd::kSalir, "&Salir", "Sale del programa; pregunta si desea guardar los documentos\nSalir"},
    // Edit
    {cmd::kDeshacer, "&Deshacer\tCtrl+Z", "Deshace el último cambio\nDeshacer"},
    {cmd::kRehacer, "&Rehacer", "Rehace el último cambio deshecho\nRehacer"},
    {cmd::kCopiar, "&Copiar", "Copia la imagen al Portapapeles\nCopiar"},
    {cmd::kGrabarImagen, "G&rabar", "Graba la imagen en un archivo\nGrabar imagen"},
    {cmd::kExportarGrafica, "&Exportar", "Escribe los datos de la gráfica en un archivo de texto\nExportar"},
    // View
    {cmd::kBarraEstandar, "Barra de &herramientas estándar", "Muestra u oculta la barra de herramientas estándar\nBarra estándar"},
    {cmd::kVerBarraPrincipal, "Barra de herramientas &principal", "Muestra u oculta la barra de herramientas principal\nBarra principal"},
    {cmd::kVerBarraDiagrama, "Barra de herramientas de &diagrama", "Muestra u oculta la barra de herramientas de diagrama\nBarra de diagrama"},
    {cmd::kVerBarraAnillos, "Barra de herramientas de &anillos y sendas", "Muestra u oculta la barra de herramientas de anillos y sendas\nBarra de anillos y sendas"},
    {cmd::kVerBarraAreas, "Barra de herramientas de áreas de &integridad", "Muestra u oculta la barra de áreas de integridad\nBarra de áreas de integridad"},
    {cmd::kBarraEstado, "Barra de &estado", "Muestra u oculta la barra de estado\nBarra de estado"},
    {cmd::kVerTablaCorrientes, "&Tabla de Corrientes", "Muestra u oculta la tabla de corrientes\nTabla de corrientes"},
    {cmd::kVerVisorObjetos, "&Visor de Objetos", "Muestra u oculta el visor de objetos\nVisor de objetos"},
    // Streams
    {cmd::kAnadirCorrientes, "&Añadir\tCtrl+S", "Añade corrientes de proceso\nAñadir corrientes"},
    {cmd::kBorrarCorrientes, "&Borrar", "Borra corrientes de proceso\nBorrar corrientes"},
    {cmd::kPropiedadesCorriente, "Ver &Propiedades", "Muestra las propiedades de la corriente seleccionada\nPropiedades de la corriente"},
    {cmd::kBifurcarNueva, "&Nueva", "Bifurca la corriente seleccionada\nNueva bifurcación"},
    {cmd::kBifurcarModificar, "&Modificar", "Modifica la bifurcación de la corriente seleccionada\nModificar bifurcación"},
    {cmd::kBifurcarBorrar, "&Borrar", "Borra la bifurcación de la corriente seleccionada\nBorrar bifurcación"},
    {cmd::kBifurcarTemperaturas, "&Calcular Temperaturas", "Calcula las temperaturas de la bifurcación\nCalcular temperaturas"},
    {cmd::kAreasIntegridad, "Áreas de &Integridad", "Define las áreas de integridad\nÁreas de integridad"},
    {cmd::kSeleccionarArea, "&Seleccionar", "Muestra sólo el área de integridad seleccionada\nSeleccionar área"},
    {cmd::kModificarCorriente, "&Modificar", "Modifica la corriente seleccionada\nModificar corriente"},
    {cmd::kBorrarCorrienteSel, "&Borrar", "Borra la corriente seleccionada\nBorrar corriente"},
    {cmd::kPropiedadesCorrienteSel, "Ver &Propiedades", "Muestra las propiedades de la corriente seleccionada\nPropiedades de la corriente"},
    {cmd::kLadoCalienteCorriente, "Lado &Caliente", "Criterios de factibilidad del lado caliente\nFactibilidad, lado caliente"},
    {cmd::kLadoFrioCorriente, "Lado &Frío", "Criterios de factibilidad del lado frío\nFactibilidad, lado frío"},
    {cmd::kTablaCorrientes, "&Tabla", "Muestra la tabla de corrientes\nTabla de corrientes"},
    // Exchangers
    {cmd::kAnadirCambiadores, "&Añadir\tCtrl+H", "Añade cambiadores de calor\nAñadir cambiadores"},
    {cmd::kBorrarCambiadores, "&Borrar", "Borra cambiadores de calor\nBorrar cambiadores"},
    {cmd::kFormatoCambiadores, "&Formato", "Cambia el formato de todos los cambiadores\nFormato de los cambiadores"},
    {cmd::kPropiedadesCambiador, "Ver &Propiedades", "Muestra las propiedades del cambiador seleccionado\nPropiedades del cambiador"},
    {cmd::kBorrarCambiadorSel, "&Borrar", "Borra el cambiador seleccionado\nBorrar cambiador"},
    {cmd::kFormatoCambiador, "&Formato", "Cambia las temperaturas que muestra el cambiador seleccionado\nFormato del cambiador"},
    {cmd::kPropiedadesCambiadorSel, "Ver &Propiedades", "Muestra las propiedades del cambiador seleccionado\nPropiedades del cambiador"},
    {cmd::kTablaCambiadores, "&Tabla", "Muestra la tabla de cambiadores\nTabla de cambiadores"},
    {cmd::kErrores, "&Errores", "Comprueba las especificaciones de los cambiadores\nErrores"},
    {cmd::kCrucePinch, "Emparejamientos a través del Pinch\tMayús+P", "Busca los emparejamientos a través del pinch\nEmparejamientos a través del pinch"},
    // Utilities
    {cmd::kAnadirServicios, "&Añadir\tCtrl+U", "Añade servicios generales\nAñadir servicios"},
    {cmd::kBorrarServicios, "&Borrar", "Borra servicios generales\nBorrar servicios"},
    {cmd::kCombinarServicios, "&Combinar", "Combina los servicios generales\nCombinar servicios"},
    {cmd::kCostesServicios, "Co&stes", "Optimiza los costes de los servicios generales\nCostes de los servicios"},
    {cmd::kMostrarServicios, "&Mostrar\tMayús+M", "Muestra u oculta los servicios generales\nMostrar servicios"},
    {cmd::kTablaServicios, "&Tabla", "Muestra la tabla de servicios generales\nTabla de servicios"},
    {cmd::kPropiedadesServicio, "Ver &Propiedades", "Muestra las propiedades del servicio seleccionado\nPropiedades del servicio"},
    {cmd::kBorrarServicioSel, "&Borrar", "Borra el servicio seleccionado\nBorrar servicio"},
    // Charts
    {cmd::kDiagramaTrama, "Diagrama de &Trama\tCtrl+T", "Muestra el diagrama de trama\nDiagrama de trama"},
    {cmd::kCompuestas, "&Curvas Compuestas\tMayús+C", "Muestra las curvas compuestas\nCurvas compuestas"},
    {cmd::kGrandCompuesta, "Curva &Grand compuesta\tMayús+G", "Muestra la curva grand compuesta\nCurva grand compuesta"},
    {cmd::kCompuestasServicios, "Curvas Compuestas con &Servicios", "Muestra las curvas compuestas con los servicios\nCurvas compuestas con servicios"},
    {cmd::kDTDisponible, "Diferencia de Temperatura Dis&ponible", "Muestra la diferencia de temperatura disponible\nDT disponible"},
    {cmd::kCompuestasExergia, "Curvas Compuestas de E&xergía\tCtrl+U", "Muestra las curvas compuestas de exergía\nCurvas compuestas de exergía"},
    {cmd::kGrandCompuestaExergia, "Curva Grand Compuesta de Exe&rgía", "Muestra la curva grand compuesta de exergía\nCurva grand compuesta de exergía"},
    {cmd::kExergiaDisponible, "Exergía Disponible\tCtrl+X", "Muestra la exergía disponible\nExergía disponible"},
    {cmd::kTPinchDTMin, "Temperatura de &pinch", "Temperatura de pinch frente a DT mínima\nT pinch vs DTmin"},
    {cmd::kServiciosDTMin, "&Servicios Generales", "Servicios generales frente a DT mínima\nServicios generales vs DTmin"},
    {cmd::kNMinDTMin, "&Número mínimo de cambiadores", "Número mínimo de cambiadores frente a DT mínima\nNúmero de cambiadores vs DTmin"},
    {cmd::kAreaMinDTMin, "&Área &mínima de intercambio", "Área mínima de intercambio frente a DT mínima\nÁrea mínima vs DTmin"},
    {cmd::kCosteOperacionDTMin, "Costes de &operación", "Costes de operación frente a DT mínima\nCostes de operación vs DTmin"},
    {cmd::kCosteInmDTMin, "Costes de &inmovilizado", "Costes de inmovilizado frente a DT mínima\nCostes de inmovilizado vs DTmin"},
    {cmd::kCosteTotalDTMin, "Costes &totales\tMayús+D", "Costes totales frente a DT mínima\nCostes totales vs DTmin"},
    {cmd::kCostesAnillo, "&Variación de los costes", "Costes frente al flujo de calor de un anillo\nCostes en anillo"},
    {cmd::kGraficaPersonalizada, "Gráfica P&ersonalizada", "Una variable frente a otra al variar la DT mínima\nGráfica personalizada"},
    {cmd::kOtrasGraficas, "Otras Gráficas", "Muestra las demás gráficas\nOtras gráficas"},
    {cmd::kFormatoGrafica, "&Formato de gráfica", "Cambia el formato del diagrama o de la gráfica\nFormato de gráfica"},
    // Analysis
    {cmd::kVadizod, "&Vadizod\tCtrl+M", "Calcula la cascada de calor\nCascada"},
    {cmd::kFactibilidadCaliente, "Lado &Caliente", "Criterios de factibilidad del lado caliente\nFactibilidad, lado caliente"},
    {cmd::kFactibilidadFrio, "Lado &Frío", "Criterios de factibilidad del lado frío\nFactibilidad, lado frío"},
    {cmd::kTablaEmparejamientos, "&Tabla de emparejamientos", "Muestra los emparejamientos posibles en el pinch\nTabla de emparejamientos"},
    {cmd::kUsarFactibilidad, "&Usar Factibilidad para definir cambiadores", "Define los cambiadores con los criterios de factibilidad\nUsar factibilidad"},
    {cmd::kAreaMinima, "Á&rea Mínima", "Calcula el área mínima de intercambio\nÁrea mínima"},
    {cmd::kCostesMinimos, "Costes &Mínimos\tCtrl+D", "Calcula los costes mínimos\nCostes mínimos"},
    {cmd::kProblemaRemanente, "Problema &Remanente\tCtrl+R", "Analiza el problema remanente\nProblema remanente"},
    // Loops and paths
    {cmd::kAnadirAnillo, "&Añadir\tCtrl+L", "Añade un anillo o senda\nAñadir anillo o senda"},
    {cmd::kBuscarAnillos, "&Buscar", "Busca los anillos y sendas de la red\nBuscar anillos y sendas"},
    {cmd::kAnilloAnterior, "A&nterior", "Muestra el anillo o senda anterior\nAnterior"},
    {cmd::kAnilloSiguiente, "&Siguiente", "Muestra el anillo o senda siguiente\nSiguiente"},
    {cmd::kMAN, "&MAN y Árbol Máximo", "Matriz de adyacencia de nodos y árbol máximo\nMAN y árbol máximo"},
    {cmd::kPerturbaciones, "&Perturbaciones", "Caminos de transmisión de perturbaciones\nPerturbaciones"},
    // Tools
    {cmd::kInforme, "&Informe", "Escribe el informe del problema\nInforme"},
    {cmd::kDifTemperaturas, "&Diferencia de temperaturas", "Busca la DT mínima de coste total mínimo\nDiferencia de temperaturas óptima"},
    {cmd::kAutograbacion, "&Autograbación", "Cambia la grabación automática de los documentos\nAutograbación"},
    // Help
    {cmd::kAyuda, "&Temas de ayuda", "Muestra los temas de ayuda\nAyuda"},
    {cmd::kPaginaWeb, "Página &Web", "Abre la página web del programa\nPágina web"},
    {cmd::kListaCorreo, "&Lista de Correo", "Se apunta a la lista de correo\nLista de correo"},
    {cmd::kOpinion, "&Opinión", "Envía su opinión sobre el programa\nOpinión"},
    {cmd::kContactar, "&Contactar", "Escribe a los autores\nContactar"},
    {cmd::kAcercaDe, "&Acerca de Calorama...", "Muestra el programa, su versión y su contacto\nAcerca de"},
};

// The drop-down of the other charts: its own texts, the commands' ids.
struct EntradaOtras {
  // Command run by the entry; 0 makes the entry a separator.
  int id;
  // Item text, shorter than the command's own menu text; null only on separator entries.
  const char* texto;
};
// Read in order by CrearBarras, so the {0, nullptr} entries split the drop-down into three groups.
const EntradaOtras kEntradasOtras[] = {
    {cmd::kCompuestasServicios, "Curvas Compuestas con Servicios"},
    {cmd::kDTDisponible, "DT disponible"},
    {0, nullptr},
    {cmd::kCompuestasExergia, "Curvas Compuestas de Exergía"},
    {cmd::kGrandCompuestaExergia, "Curvas Grand Compuestas de Exergía"},
    {cmd::kExergiaDisponible, "Exergía Disponible"},
    {0, nullptr},
    {cmd::kTPinchDTMin, "T pinch vs DTmin"},
    {cmd::kServiciosDTMin, "Servicios Generales vs DTmin"},
    {cmd::kNMinDTMin, "Número de Cambiadores vs DTmin"},
    {cmd::kAreaMinDTMin, "Área Mínima vs DTmin"},
    {cmd::kCosteOperacionDTMin, "Costes Operación vs DTmin"},
    {cmd::kCosteInmDTMin, "Costes Inmovilizado vs DTmin"},
    {cmd::kCosteTotalDTMin, "Costes Totales vs DTmin"},
    {cmd::kCostesAnillo, "Costes en Anillo"},
    {cmd::kGraficaPersonalizada, "Gráfica Personalizada"},
};

// Converts the UTF-8 literals in this file, which include accented characters, so they show
// correctly in Qt.
QString Q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// The timer set forwards each firing id to the autosave object. Commands are defined before the
// bars, menus and keys that list them by id. Handlers are bound last.
CMainFrame::CMainFrame(QWidget* parent)
    : MdiFrame(parent), timers_(this, [this](int id) { autograbacion_.OnTimer(id); }) {
  // The window title is fixed here; the MDI base class may decorate it with the active child.
  setWindowTitle(QStringLiteral("Calorama"));
  setWindowIcon(IconoPrograma());
  setAcceptDrops(true);
  // Every entry of kComandos is defined here, including the ones the frame binds itself in
  // DefinirComandosMarco.
  DefinirComandos();
  CrearBarras();
  CrearMenus();
  CrearTeclas();
  DefinirComandosMarco();
  DefinirComandosDocumento();
  // This is a replaceable hook. OnAutograbacion checks it for null and applies the settings only
  // when the hook returns true.
  dialogoAutograbacion = [this](AjustesAutograbacion& a) {
    return EjecutarDialogoAutograbacion(this, a);
  };
  // The frame stands in for the autosave object's environment: it serves the timers, the status
  // line, the save action and the modal check.
  CAutograbacion::Puertos pa;
  pa.temporizadores = this;
  pa.estado = this;
  // The autosave object calls this when it wants a save; GuardadoTerminado is reported only after
  // the posted command has run.
  pa.guardar = [this] {
    // Posted, as the frame's save command, so that the timer's handler
    // has returned before a save dialog opens.
    QTimer::singleShot(0, this, [this] {
      Commands().Execute(cmd::kGuardar);
      autograbacion_.GuardadoTerminado();
    });
  };
  // Any open modal window counts, not only this program's own dialogs.
  pa.modalAbierto = [] { return QApplication::activeModalWidget() != nullptr; };
  autograbacion_.SetPuertos(pa);
  // Every change of active MDI child resets the active document and view and the
  // document-dependent UI.
  connect(this, &MdiFrame::ActiveChildChanged, this,
          [this](MdiChild* hijo) { AlCambiarMarcoActivo(hijo); });
  // Run once at start so the window begins in its no-document state: document menus hidden, DT min
  // field disabled and empty, panes and counters blank.
  AlCambiarMarcoActivo(nullptr);
}

// Timers stop first so that no autosave tick fires into a frame that is half torn down.
CMainFrame::~CMainFrame() {
  timers_.StopAll();
  // The documents and their views go first, while the menus, bars and panes
  // that their close updates still exist.
  DestroyChildren();
  // Cleared after the children are gone so that the static accessors never return a destroyed
  // document or view.
  CVardoDoc::SetDocActivo(nullptr);
  CVardoView::SetVistaActiva(nullptr);
}

// ---------------------------------------------------------------- building

void CMainFrame::DefinirComandos() {
  // The table is walked in order, so each id is defined once unless it appears twice in kComandos.
  for (const DefComando& c : kComandos) {
    // Commands without an icon get a null QIcon and show text only.
    QIcon icono = TieneIcono(c.id) ? IconoComando(c.id) : QIcon();
    Commands().Define(c.id, Q(c.texto), Q(c.ayuda), icono);
  }
}

// Builds the bands, the count panes of the status bar and the drop-down of other charts. The 0s in
// the id lists split the buttons into groups.
void CMainFrame::CrearBarras() {
  using namespace cmd;
  // The band order: the DT min field, then the standard, main, loops and
  // diagram toolbars.
  AddFieldBand(Q(kEtiquetaDTMin), 50);
  // The recurso ids passed to AddToolBar are the keys that ToolBar() later uses to find each bar
  // for the View toggles and MostrarOtrasGraficas.
  AddToolBar(kRecursoBarraEstandar, Q("Barra de &herramientas estándar"),
             {kNuevo, kAbrir, kGuardar, kImprimir, 0, kCopiar, 0, kVerTablaCorrientes,
              kVerVisorObjetos, 0, kDeshacer, kRehacer, 0, kAyuda});
  AddToolBar(kRecursoBarraPrincipal, Q("Barra de herramientas &principal"),
             {kAnadirCorrientes, kBorrarCorrientes, 0, kAnadirCambiadores, kBorrarCambiadores, 0,
              kAnadirServicios, kBorrarServicios, kMostrarServicios, 0, kVadizod,
              kProblemaRemanente, kCrucePinch, kCostesMinimos, 0, kInforme});
  AddToolBar(kRecursoBarraAnillos, Q("Barra de herramientas de &anillos y sendas"),
             {kAnadirAnillo, kBuscarAnillos, kAnilloAnterior, kAnilloSiguiente});
  AddToolBar(kRecursoBarraDiagrama, Q("Barra de herramientas de &diagrama"),
             {kCompuestas, kGrandCompuesta, kCosteTotalDTMin, kDiagramaTrama, kOtrasGraficas,
              kFormatoGrafica});
  // The count panes start with the same empty texts that PanelesDelDocumentoActivo restores when
  // no document is active.
  const TextosContadores vacios = ContadoresVacios();
  AddCountPane(kPanelCamb, QString::fromStdString(vacios.camb));
  AddCountPane(kPanelCal, QString::fromStdString(vacios.cal));
  AddCountPane(kPanelRef, QString::fromStdString(vacios.ref));

  // This menu is not in the menu bar; MostrarOtrasGraficas pops it up under the kOtrasGraficas
  // button or at the cursor.
  menuOtras_ = new QMenu(Q("Diagrama"), this);
  // Separator entries are skipped before their null text could be read.
  for (const EntradaOtras& e : kEntradasOtras) {
    if (e.id == 0) {
      menuOtras_->addSeparator();
      continue;
    }
    QAction* a = menuOtras_->addAction(Q(e.texto));
    // The command id is stored in the action so that aboutToShow can look its state up again.
    a->setData(e.id);
    // The id is copied into a local int so that the lambda captures its value.
    const int id = e.id;
    connect(a, &QAction::triggered, this, [this, id] { Commands().Execute(id); });
  }
  // These actions are built outside the command registry, so their enabled state is refreshed from
  // the registry each time the menu opens.
  connect(menuOtras_, &QMenu::aboutToShow, this, [this] {
    for (QAction* a : menuOtras_->actions())
      if (!a->isSeparator()) a->setEnabled(Commands().State(a->data().toInt()).enabled);
  });
}

// Builds the menu bar in order. Menus flagged as document menus are collected in menusDocumento_,
// and AlCambiarMarcoActivo hides them when no document is active.
void CMainFrame::CrearMenus() {
  using namespace cmd;
  CommandRegistry& c = Commands();
  QMenuBar* barra = menuBar();
  // Captures the registry and the bar by reference; that is valid because it is only called inside
  // this function.
  auto menu = [&](const char* titulo, const std::vector<int>& ids, bool documento) {
    QMenu* m = barra->addMenu(Q(titulo));
    c.AddToMenu(m, ids);
    if (documento) menusDocumento_.push_back(m);
    return m;
  };
  auto submenu = [&](QMenu* padre, const char* titulo, const std::vector<int>& ids) {
    QMenu* m = padre->addMenu(Q(titulo));
    c.AddToMenu(m, ids);
    return m;
  };

  // The File menu stays visible without a document because it holds New, Open and Exit.
  menuArchivo_ = menu("&Archivo",
                      {kNuevo, kAbrir, kCerrar, kGuardar, kGuardarComo, kGrabarImagen, 0, kImprimir,
                       kConfigurarImpresora, 0, kEnviar, 0},
                      false);
  // The separator is added on its own and kept in antesDeSalir_, so the frame keeps a handle on
  // the point just before Exit.
  antesDeSalir_ = menuArchivo_->addSeparator();
  c.AddToMenu(menuArchivo_, {kSalir});

  menu("&Edición", {kDeshacer, kRehacer, 0, kCopiar, kExportarGrafica}, true);
  // View is not a document menu: the bar and pane toggles work with no document open.
  menu("&Ver",
       {cmd::kBarraEstandar, kVerBarraPrincipal, kVerBarraDiagrama, kVerBarraAnillos, kVerBarraAreas,
        kBarraEstado, 0, kVerTablaCorrientes, kVerVisorObjetos},
       false);
  QMenu* corrientes = menu("&Corrientes", {kAnadirCorrientes, kBorrarCorrientes,
                                           kPropiedadesCorriente, kTablaCorrientes}, true);
  submenu(corrientes, "B&ifurcar",
          {kBifurcarNueva, kBifurcarModificar, kBifurcarBorrar, kBifurcarTemperaturas});
  submenu(corrientes, "&Factibilidad",
          {kFactibilidadCaliente, kFactibilidadFrio, kTablaEmparejamientos, kUsarFactibilidad});
  menu("Ca&mbiadores",
       {kAnadirCambiadores, kBorrarCambiadores, kFormatoCambiadores, kPropiedadesCambiador,
        kTablaCambiadores, 0, kErrores, kProblemaRemanente, kCrucePinch},
       true);
  menu("&Servicios",
       {kAnadirServicios, kBorrarServicios, kCombinarServicios, kCostesServicios,
        kMostrarServicios, kTablaServicios, kPropiedadesServicio},
       true);
  QMenu* diagrama = menu("&Diagrama",
                         {kDiagramaTrama, kCompuestas, kGrandCompuesta, kCompuestasServicios,
                          kDTDisponible, 0, kCompuestasExergia, kGrandCompuestaExergia,
                          kExergiaDisponible, 0},
                         true);
  submenu(diagrama, "Variación con DT &mínima",
          {kTPinchDTMin, kServiciosDTMin, kNMinDTMin, kAreaMinDTMin, kCosteOperacionDTMin,
           kCosteInmDTMin, kCosteTotalDTMin});
  // Appended after the submenu, so these items come below "Variación con DT mínima" in the Diagram
  // menu.
  c.AddToMenu(diagrama, {kCostesAnillo, kGraficaPersonalizada, 0, kFormatoGrafica});
  menu("A&nálisis", {kVadizod, kAreaMinima, kCostesMinimos, kAreasIntegridad}, true);
  menu("An&illos y Sendas",
       {kAnadirAnillo, kBuscarAnillos, kAnilloAnterior, kAnilloSiguiente, 0, kMAN,
        kPerturbaciones},
       true);
  // Tools stays visible without a document because Autograbación belongs to the frame.
  QMenu* herramientas = menu("&Herramientas", {kInforme}, false);
  submenu(herramientas, "&Optimizar", {kDifTemperaturas});
  c.AddToMenu(herramientas, {0, kAutograbacion});
  // Created empty; AttachWindowList fills it with the open child windows. It is flagged as a
  // document menu, so it is hidden while no child is active.
  QMenu* ventana = menu("Ven&tana", {}, true);
  AttachWindowList(ventana);
  menu("Ay&uda", {kAyuda, 0, kPaginaWeb, kListaCorreo, kOpinion, kContactar, 0, kAcercaDe},
       false);
}

// Fills two key tables: MainKeys holds frame keys, and DocumentKeys holds keys that run document
// commands.
void CMainFrame::CrearTeclas() {
  using namespace cmd;
  KeyTable& p = MainKeys();
  // Open and Save are bound twice each, to Ctrl+O/Ctrl+A and Ctrl+S/Ctrl+G, so the usual keys work
  // as well as the ones shown in the File menu.
  p.Add(QKeySequence(Qt::CTRL | Qt::Key_N), kNuevo);
  p.Add(QKeySequence(Qt::CTRL | Qt::Key_O), kAbrir);
  p.Add(QKeySequence(Qt::CTRL | Qt::Key_S), kGuardar);
  p.Add(QKeySequence(Qt::CTRL | Qt::Key_P), kImprimir);
  // The keys the File menu shows.
  p.Add(QKeySequence(Qt::CTRL | Qt::Key_A), kAbrir);
  p.Add(QKeySequence(Qt::CTRL | Qt::Key_G), kGuardar);
  p.Add(QKeySequence(Qt::CTRL | Qt::Key_I), kImprimir);
  p.Add(QKeySequence(Qt::CTRL | Qt::Key_Z), kDeshacer);
  p.Add(QKeySequence(Qt::ALT | Qt::Key_Backspace), kDeshacer);
  p.Add(QKeySequence(Qt::Key_F1), kAyuda);
  p.Add(QKeySequence(Qt::SHIFT | Qt::Key_F1), kAyuda);

  // These ids are document commands, which DefinirComandosDocumento disables when no document is
  // active.
  KeyTable& d = DocumentKeys();
  d.Add(QKeySequence(Qt::SHIFT | Qt::Key_C), kCompuestas);
  d.Add(QKeySequence(Qt::CTRL | Qt::Key_D), kCostesMinimos);
  d.Add(QKeySequence(Qt::SHIFT | Qt::Key_D), kCosteTotalDTMin);
  d.Add(QKeySequence(Qt::CTRL | Qt::Key_E), kCompuestasExergia);
  d.Add(QKeySequence(Qt::SHIFT | Qt::Key_G), kGrandCompuesta);
  d.Add(QKeySequence(Qt::CTRL | Qt::Key_H), kAnadirCambiadores);
  d.Add(QKeySequence(Qt::CTRL | Qt::Key_L), kAnadirAnillo);
  d.Add(QKeySequence(Qt::CTRL | Qt::Key_M), kVadizod);
  d.Add(QKeySequence(Qt::SHIFT | Qt::Key_M), kMostrarServicios);
  d.Add(QKeySequence(Qt::SHIFT | Qt::Key_P), kCrucePinch);
  d.Add(QKeySequence(Qt::CTRL | Qt::Key_R), kProblemaRemanente);
  d.Add(QKeySequence(Qt::CTRL | Qt::Key_S), kAnadirCorrientes);
  d.Add(QKeySequence(Qt::CTRL | Qt::Key_T), kDiagramaTrama);
  d.Add(QKeySequence(Qt::CTRL | Qt::Key_U), kAnadirServicios);
  d.Add(QKeySequence(Qt::CTRL | Qt::Key_X), kExergiaDisponible);
}

// Binds the commands the frame runs itself: bar and pane toggles, help and mail items, exit, and
// the other-charts drop-down.
void CMainFrame::DefinirComandosMarco() {
  using namespace cmd;
  CommandTarget& t = FrameTarget();
  // Returns a handler/update pair for one toolbar. The handler flips its visibility, and the
  // update marks the menu item checked while the bar shows.
  auto barra = [this](int recurso, QToolBar* extra = nullptr) {
    return std::pair<std::function<void()>, CommandTarget::Update>{
        [this, recurso, extra] {
          QToolBar* b = ToolBar(recurso);
          // The new state is read before the change: a hidden bar is shown and a shown bar is
          // hidden.
          const bool mostrar = b->isHidden();
          b->setVisible(mostrar);
          // The extra bar follows the same new state rather than flipping on its own, so the two
          // cannot drift apart.
          if (extra) extra->setVisible(mostrar);
        },
        [this, recurso](CmdUi& ui) { ui.checked = !ToolBar(recurso)->isHidden(); }};
  };
  auto [h1, u1] = barra(kRecursoBarraDiagrama);
  t.OnCommand(kVerBarraDiagrama, h1, u1);
  // The DT min field band shows and hides together with the main toolbar.
  auto [h2, u2] = barra(kRecursoBarraPrincipal, FieldBand());
  t.OnCommand(kVerBarraPrincipal, h2, u2);
  auto [h3, u3] = barra(kRecursoBarraAnillos);
  t.OnCommand(kVerBarraAnillos, h3, u3);
  auto [h4, u4] = barra(kRecursoBarraEstandar);
  t.OnCommand(cmd::kBarraEstandar, h4, u4);
  // Same toggle pattern as the toolbars, applied to the status bar.
  t.OnCommand(kBarraEstado, [this] { statusBar()->setVisible(statusBar()->isHidden()); },
              [this](CmdUi& ui) { ui.checked = !statusBar()->isHidden(); });
  t.OnCommand(kAutograbacion, [this] { OnAutograbacion(); });
  t.OnCommand(kAyuda, [this] { ShowMessage(this, kMsgSinAyuda, MsgIcon::Information); });
  t.OnCommand(kPaginaWeb, [this] { ShowMessage(this, kMsgSinPaginaWeb, MsgIcon::Information); });
  // The mail forms and the mailing of the active document.
  t.OnCommand(kContactar, [this] { EjecutarContactar(this); });
  t.OnCommand(kListaCorreo, [this] { EjecutarListaCorreo(this); });
  t.OnCommand(kOpinion, [this] { EjecutarOpinion(this); });
  t.OnCommand(
      kEnviar,
      [this] {
        if (CVardoDoc* doc = CVardoDoc::GetDocActivo()) EnviarDocumento(this, *doc);
      },
      [](CmdUi& ui) { ui.enabled = CVardoDoc::GetDocActivo() && CorreoDisponible(); });
  // Goes through close(), so closeEvent and its alCerrar check decide whether the window really
  // closes.
  t.OnCommand(kSalir, [this] { close(); });
  // Enabled only when the active document has at least one stream; 0 streams or no document
  // disables it.
  t.OnCommand(kOtrasGraficas, [this] { MostrarOtrasGraficas(); }, [](CmdUi& ui) {
    CVardoDoc* doc = CVardoDoc::GetDocActivo();
    ui.enabled = doc && doc->m_Diagrama.GetNumCorrientes() > 0;
  });
}

// Every id from ComandosDocumento gets one handler and one update. Both look up the active
// document at call time, not at binding time.
void CMainFrame::DefinirComandosDocumento() {
  // The active document runs them; without one they are disabled.
  CommandTarget& t = FrameTarget();
  for (int id : ComandosDocumento()) {
    // Each id is captured by value, so each lambda keeps its own command.
    t.OnCommand(
        id,
        [id] {
          if (CVardoDoc* doc = CVardoDoc::GetDocActivo()) EjecutarComandoDocumento(*doc, id);
        },
        [id](CmdUi& ui) {
          // The document may be null here; EstadoComandoDocumento is passed null when no document
          // is active.
          const EstadoComando e = EstadoComandoDocumento(CVardoDoc::GetDocActivo(), id);
          ui.enabled = e.habilitado;
          ui.checked = e.marcado;
        });
  }
}

// ---------------------------------------------------------------- ports

std::string CMainFrame::ElegirArchivoGuardar(const PeticionGuardar& p) {
  // Builds a save dialog from the request. For example, filtro "Texto" with extension "txt" gives
  // the filter "Texto (*.txt)" and the default suffix "txt"; the path starts at p.nombre.
  FileDialogRequest r;
  r.save = true;
  r.title = QString::fromUtf8(textos::kTituloGuardarComo);
  r.filter = Q(p.filtro.c_str()) + QStringLiteral(" (*.") + Q(p.extension.c_str()) +
             QLatin1Char(')');
  r.defaultSuffix = Q(p.extension.c_str());
  r.initialPath = Q(p.nombre.c_str());
  // Runs through CurrentFileDialogRunner, and its result is handed back as a std::string.
  return CurrentFileDialogRunner().Run(this, r).toStdString();
}

void CMainFrame::SetTextoEstado(const std::string& texto) {
  // The text goes through TextoEstado before it reaches the status line.
  SetMessage(QString::fromStdString(TextoEstado(texto)));
}

// Reports what the status line holds now, converted back to std::string.
std::string CMainFrame::UltimoMensaje() const { return LastMessage().toStdString(); }

void CMainFrame::SetContadores(const std::string& camb, const std::string& cal,
                               const std::string& ref) {
  // The three texts map in order to the exchanger, heating and cooling count panes added in
  // CrearBarras.
  SetPaneText(kPanelCamb, QString::fromStdString(camb));
  SetPaneText(kPanelCal, QString::fromStdString(cal));
  SetPaneText(kPanelRef, QString::fromStdString(ref));
}

void CMainFrame::SetTexto(const std::string& texto) {
  // Does nothing when the frame has no field band.
  if (Field()) Field()->setText(QString::fromStdString(texto));
}

// Only a registered pane whose dock exists and is visible gets the model. A hidden pane keeps its
// old content until AlternarPanel shows it and PanelesDelDocumentoActivo refills it.
void CMainFrame::ActualizarTablaCorrientes(const CDiagrama& modelo) {
  auto it = paneles_.find(cmd::kVerTablaCorrientes);
  if (it != paneles_.end() && it->second.puerto && PanelVisible(it->first))
    it->second.puerto->ActualizarTablaCorrientes(modelo);
}

// Same visibility rule as the streams table; conCorrientes is passed through unchanged.
void CMainFrame::ActualizarVisorObjetos(const CDiagrama& modelo, bool conCorrientes) {
  auto it = paneles_.find(cmd::kVerVisorObjetos);
  if (it != paneles_.end() && it->second.puerto && PanelVisible(it->first))
    it->second.puerto->ActualizarVisorObjetos(modelo, conCorrientes);
}

// Needs both the port and the band, which PrimeraActivacion creates; before that, updates are
// dropped.
void CMainFrame::ActualizarBarraAreas(const CDiagrama& modelo) {
  // Hidden too: shown again, the bar lists the areas as they are.
  if (puertoBarraAreas_ && bandaAreas_) puertoBarraAreas_->ActualizarBarraAreas(modelo);
}

// For example, 0 or -5 ms becomes 1 ms, while 60000 passes unchanged.
void CMainFrame::Iniciar(int id, int periodoMs) {
  // A period of 0 would fire without pause.
  timers_.Start(id, std::max(periodoMs, 1));
}

// These three calls pass straight to the timer set, keyed by the same id given to Iniciar.
void CMainFrame::Parar(int id) { timers_.Stop(id); }
bool CMainFrame::TemporizadorActivo(int id) const { return timers_.Active(id); }
int CMainFrame::PeriodoTemporizador(int id) const { return timers_.Period(id); }

// Runs the autosave handler for id at once, just as if its timer had fired.
void CMainFrame::Disparar(int id) { autograbacion_.OnTimer(id); }

// ---------------------------------------------------------------- panes

void CMainFrame::RegistrarPanel(const Panel& panel) {
  paneles_[panel.comando] = panel;
  const int id = panel.comando;
  // The toggle's check mark follows the dock's visibility.
  FrameTarget().OnCommand(id, [this, id] { AlternarPanel(id); },
                          [this, id](CmdUi& ui) { ui.checked = PanelVisible(id); });
  // Before the first activation the dock is left to PrimeraActivacion; after it, a late
  // registration is docked at once.
  if (!primeraActivacion_) CrearPanel(paneles_[id]);
}

// A pane that was never created counts as hidden.
bool CMainFrame::PanelVisible(int comando) const {
  QDockWidget* d = Dock(comando);
  return d && !d->isHidden();
}

QDockWidget* CMainFrame::Dock(int comando) const {
  auto it = docks_.find(comando);
  return it == docks_.end() ? nullptr : it->second;
}

// Creates a dock at most once per command. It returns null, and records nothing, when the pane has
// no factory or the factory returns null, so a later call tries again.
QDockWidget* CMainFrame::CrearPanel(Panel& p) {
  if (QDockWidget* d = Dock(p.comando)) return d;
  QWidget* contenido = p.crear ? p.crear() : nullptr;
  if (!contenido) return nullptr;
  QDockWidget* d = AddDock(p.titulo, contenido, p.lado);
  // New docks start visible.
  d->show();
  docks_[p.comando] = d;
  return d;
}

// Hiding refreshes nothing. Showing creates the dock if needed and then refreshes every pane from
// the active document, because hidden panes skipped the updates in the meantime.
void CMainFrame::AlternarPanel(int comando) {
  auto it = paneles_.find(comando);
  // Commands that were never registered as panes are ignored.
  if (it == paneles_.end()) return;
  QDockWidget* d = Dock(comando);
  if (d && !d->isHidden()) {
    d->hide();
    return;
  }
  if (!d) d = CrearPanel(it->second);
  if (d) d->show();
  PanelesDelDocumentoActivo();
}

// Pushes the active document's model to the count panes, streams table, object browser and areas
// bar. With no document it pushes an empty model instead.
void CMainFrame::PanelesDelDocumentoActivo() {
  const CVardoDoc* doc = CVardoDoc::GetDocActivo();
  if (!doc) {
    // No document: the panes and counts show nothing of the last one.
    static const CDiagrama vacio;
    const TextosContadores t = ContadoresVacios();
    SetContadores(t.camb, t.cal, t.ref);
    ActualizarTablaCorrientes(vacio);
    ActualizarVisorObjetos(vacio, false);
    ActualizarBarraAreas(vacio);
    return;
  }
  const CDiagrama& m = doc->m_Diagrama;
  ActualizarTablaCorrientes(m);
  // The object browser is told whether there are streams; an empty stream list passes false.
  ActualizarVisorObjetos(m, !m.m_corrientes.empty());
  ActualizarBarraAreas(m);
}

// Only stores the factory and the port; the band itself is built in PrimeraActivacion, and the
// toggle stays disabled until then.
void CMainFrame::RegistrarBarraAreas(std::function<QWidget*()> crear, PuertoPaneles* puerto) {
  crearBarraAreas_ = std::move(crear);
  puertoBarraAreas_ = puerto;
  FrameTarget().OnCommand(
      cmd::kVerBarraAreas,
      [this] {
        if (!bandaAreas_) return;
        // Hiding the focused list would hand the focus on to whatever comes
        // next, another document's view maybe, which would then become the
        // active one: the active view takes it first.
        QWidget* foco = QApplication::focusWidget();
        // The focus only needs to move when the band is about to hide and holds the focus.
        if (!bandaAreas_->isHidden() && foco && bandaAreas_->isAncestorOf(foco)) {
          if (CChildFrame* activo = MarcoActivo(); activo && activo->Vista())
            activo->Vista()->setFocus(Qt::OtherFocusReason);
        }
        bandaAreas_->setVisible(bandaAreas_->isHidden());
        // Refilled when shown, so the band reflects the active document's current areas.
        if (!bandaAreas_->isHidden()) PanelesDelDocumentoActivo();
      },
      [this](CmdUi& ui) {
        ui.enabled = bandaAreas_ != nullptr;
        ui.checked = bandaAreas_ && !bandaAreas_->isHidden();
      });
}

// ---------------------------------------------------------------- activation

void CMainFrame::PrimeraActivacion() {
  // showEvent and changeEvent can each queue this call; once the flag is false, every later call
  // returns here.
  if (!primeraActivacion_) return;
  // Panes: the streams table at the bottom, the object browser at the left.
  for (auto& [id, p] : paneles_) {
    // An early return leaves primeraActivacion_ true, so the next show or activation runs this
    // again; docks already made are kept by CrearPanel.
    if (!CrearPanel(p)) return;  // retried at the next activation
  }
  if (crearBarraAreas_ && !bandaAreas_) {
    QWidget* w = crearBarraAreas_();
    // A null factory result also leaves the flag set, so building the band is tried again later.
    if (!w) return;
    bandaAreas_ = new QToolBar(Q("Barra de herramientas de áreas de integridad"), this);
    bandaAreas_->setObjectName(QStringLiteral("bandaAreas"));
    bandaAreas_->addWidget(w);
    addToolBar(Qt::TopToolBarArea, bandaAreas_);
  }
  // A document opened before the panes existed: they show it now.
  PanelesDelDocumentoActivo();
  // Autosave starts only once the panes and bands are in place.
  autograbacion_.Iniciar();
  // Cleared before the run counter so that activation changes while its message box is open find
  // the flag false and do nothing.
  primeraActivacion_ = false;
  // Runs once per program start, from the first activation only.
  ContadorEjecuciones();
  Commands().UpdateSoon();
}

// Counts program runs in the user profile. It writes nothing when the key is absent, so counting
// only starts if the key already holds a value.
void CMainFrame::ContadorEjecuciones() {
  QSettings perfil;
  const QVariant v = perfil.value(QString::fromLatin1(kClaveEjecuciones));
  if (!v.isValid()) return;
  // The profile is the user's to edit: a value past the counter's range is
  // held at its ends, one that is no number counts as 0, and the count
  // stops at its largest value instead of overflowing.
  const double leido = TextoANumero(v.toString().toStdString());
  constexpr int kMaximo = std::numeric_limits<int>::max();
  // For example, "49" reads as 49 and is stored back as "50"; the next run reads 50, shows the
  // message, runs kOpinion and stores "51".
  const int n = std::isnan(leido) ? 0
                                  : static_cast<int>(std::clamp<double>(
                                        leido, std::numeric_limits<int>::min(), kMaximo));
  // Only the value 50 itself triggers this; a count that has moved past it never triggers again.
  if (n == 50) {
    ShowMessage(this, kMsgOpinion);
    // The opinion dialog follows when the program has one.
    Commands().Execute(cmd::kOpinion);
  }
  // The count is saved as text; at int's largest value it is written back unchanged.
  perfil.setValue(QString::fromLatin1(kClaveEjecuciones), QString::number(n < kMaximo ? n + 1 : n));
}

// Deferred with a zero-delay timer so that PrimeraActivacion runs once the show has finished being
// handled.
void CMainFrame::showEvent(QShowEvent* e) {
  MdiFrame::showEvent(e);
  // Each show while the flag is set queues one more call; the guard at the top of
  // PrimeraActivacion makes the extra ones no-ops.
  if (primeraActivacion_) QTimer::singleShot(0, this, [this] { PrimeraActivacion(); });
}

// Covers a window that becomes active without a new show event; only visible windows qualify.
void CMainFrame::changeEvent(QEvent* e) {
  MdiFrame::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && primeraActivacion_ && isVisible())
    QTimer::singleShot(0, this, [this] { PrimeraActivacion(); });
}

// ---------------------------------------------------------------- commands

void CMainFrame::OnAutograbacion() {
  AjustesAutograbacion a = autograbacion_.Ajustes();
  if (!dialogoAutograbacion || !dialogoAutograbacion(a)) return;
  autograbacion_.Aplicar(a);
}

// Pops the drop-down below the kOtrasGraficas toolbar button when the diagram bar is shown and the
// button exists; otherwise it opens at the mouse position.
void CMainFrame::MostrarOtrasGraficas() {
  QPoint donde = QCursor::pos();
  QToolBar* b = ToolBar(kRecursoBarraDiagrama);
  if (b && !b->isHidden()) {
    if (QWidget* boton = b->widgetForAction(Commands().Action(cmd::kOtrasGraficas)))
      donde = boton->mapToGlobal(boton->rect().bottomLeft());
  }
  menuOtras_->popup(donde);
}

// ---------------------------------------------------------------- documents

CChildFrame* CMainFrame::MarcoActivo() const { return dynamic_cast<CChildFrame*>(ActiveChild()); }

// Children that are not CChildFrame are left out, so the list can be shorter than Children().
std::vector<CChildFrame*> CMainFrame::Marcos() const {
  std::vector<CChildFrame*> out;
  for (MdiChild* c : Children())
    if (auto* m = dynamic_cast<CChildFrame*>(c)) out.push_back(m);
  return out;
}

// Only adds the child; activation, and so the active-document update, comes through
// ActiveChildChanged.
void CMainFrame::AnadirMarco(CChildFrame* marco) { AddChild(marco); }

// The statics are set first, because PanelesDelDocumentoActivo and the command updates both read
// GetDocActivo.
void CMainFrame::AlCambiarMarcoActivo(MdiChild* hijo) {
  auto* marco = dynamic_cast<CChildFrame*>(hijo);
  CVardoDoc::SetDocActivo(marco ? marco->Documento() : nullptr);
  CVardoView::SetVistaActiva(marco ? marco->Vista() : nullptr);
  // Document menus show only while a child frame is active.
  for (QMenu* m : menusDocumento_) m->menuAction()->setVisible(marco != nullptr);
  // The DT min field belongs to the active document: with none it is empty
  // and takes no typing that nothing would apply.
  if (QLineEdit* campo = Field()) {
    campo->setEnabled(marco != nullptr);
    if (!marco) campo->clear();
  }
  // The field shows the active document's DT min as text from NumTexto.
  if (marco) SetTexto(NumTexto(marco->Documento()->m_Diagrama.m_dtMin));
  PanelesDelDocumentoActivo();
  Commands().UpdateSoon();
}

// With no alCerrar hook set, the window always closes; a hook that returns false cancels the
// close.
void CMainFrame::closeEvent(QCloseEvent* e) {
  if (alCerrar && !alCerrar()) {
    e->ignore();
    return;
  }
  e->accept();
}

// Accepted if at least one URL is a local file; URLs that are not local files alone are refused.
void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) {
    for (const QUrl& u : e->mimeData()->urls())
      if (u.isLocalFile()) {
        e->acceptProposedAction();
        return;
      }
  }
}

// Each local file is passed in order to alSoltarArchivo, if set; other URLs are skipped. The
// window is activated first so it comes to the front.
void CMainFrame::dropEvent(QDropEvent* e) {
  const auto urls = e->mimeData()->urls();
  e->acceptProposedAction();
  activateWindow();
  for (const QUrl& u : urls)
    if (u.isLocalFile() && alSoltarArchivo) alSoltarArchivo(u.toLocalFile());
}

}  // namespace vardo
