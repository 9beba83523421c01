// Texts of the window framework: the idle prompt, the close question and
// the file dialogs (the file errors are the document's). %1 stands for a
// document title.
#pragma once

namespace vardo::textos {

inline constexpr const char* kPreparado = "Preparado";

inline constexpr const char* kGuardarCambios = "¿Guardar cambios a %1?";

inline constexpr const char* kTituloAbrir = "Abrir";
inline constexpr const char* kTituloGuardarComo = "Guardar como";
inline constexpr const char* kTodosLosArchivos = "Todos los archivos (*.*)";
// A name typed in the save dialog: the dialog would read a double quote as
// the start of a list of names.
inline constexpr const char* kNombreConComillas =
    "Un nombre de archivo no puede contener comillas dobles (\").";

inline constexpr const char* kArchivoReciente = "Archivo reciente";

}  // namespace vardo::textos
