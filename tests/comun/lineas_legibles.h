// How a message broken into lines reads: the checks shared by the message
// box and the calculation message, each measuring its lines its own way.
#pragma once
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <vector>

namespace vardo::prueba {

// A text without the zero-width spaces that let long words break.
inline QString SinCortes(QString t) { return t.remove(QChar(0x200B)); }

// A text read through, as words: its line breaks, tabs and runs of blanks
// as one blank each, break points taken out. A box or a dialog breaks the
// lines of a message its own way; read through, it is the text asked for.
inline std::string Seguido(const QString& t) { return SinCortes(t).simplified().toStdString(); }
inline std::string Seguido(const std::string& t) { return Seguido(QString::fromStdString(t)); }
inline std::string Seguido(const char* t) { return Seguido(QString::fromUtf8(t)); }

// The words of a line.
inline QStringList Palabras(const QString& linea) {
  return SinCortes(linea).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// A word a reader takes for a number: its figures come first, after any
// sign, bracket or quote.
inline bool EsNumero(const QString& palabra) {
  static const QRegularExpression numero(QStringLiteral("^[-+(\"'¿¡«]*[0-9]"));
  return numero.match(palabra).hasMatch();
}

// The tabs a line starts with.
inline QString Sangria(const QString& linea) {
  qsizetype n = 0;
  while (n < linea.size() && linea[n] == QLatin1Char('\t')) ++n;
  return linea.left(n);
}

// The lines one paragraph (a line of the text, words `suyas`) was broken
// into, for a room `ancho` wide as `medir` measures a line, where a line
// `lleno` wide counts as full (the room the lines were broken to, or less
// when the caller cannot know it): each line of two words or more fits, and
// none but the first starts with a blank;
// every number stands whole on one line; no line but the first starts with a
// number, and the last holds two words or more, unless that word and the ones
// it keeps to (back to the last that is no number) make more than a full
// line; a line ends before a word that would still leave it not full only to
// keep that word with a number or the last word after it.
inline void ComprobarParrafo(const std::vector<QString>& lineas, const QStringList& suyas, int ancho,
                             int lleno, const std::function<int(const QString&)>& medir) {
  QStringList todas;
  for (std::size_t j = 0; j < lineas.size(); ++j) {
    const QString& linea = lineas[j];
    const QStringList palabras = Palabras(linea);
    todas << palabras;
    SCOPED_TRACE(linea.toStdString());
    if (palabras.size() > 1) EXPECT_LE(medir(linea), ancho);
    if (j == 0) continue;
    EXPECT_FALSE(linea.mid(Sangria(linea).size()).startsWith(QLatin1Char(' '))) << "a blank starts the line";
    const bool ultima = j + 1 == lineas.size() && palabras.size() == 1 && suyas.size() >= 2;
    if (EsNumero(palabras.value(0)) || ultima) {
      const QStringList previas = Palabras(lineas[j - 1]);
      qsizetype desde = previas.size();
      while (desde > 0 && EsNumero(previas[desde - 1])) --desde;
      if (desde > 0) --desde;
      const QString juntas = Sangria(linea) + previas.mid(desde).join(QLatin1Char(' ')) +
                             QLatin1Char(' ') + palabras.value(0);
      EXPECT_GT(medir(juntas), lleno) << (ultima ? "the last word alone" : "a number starts the line");
    }
    if (medir(lineas[j - 1] + QLatin1Char(' ') + palabras.value(0)) <= lleno)
      EXPECT_TRUE(palabras.size() >= 2 &&
                  (EsNumero(palabras[1]) || (j + 1 == lineas.size() && palabras.size() == 2)))
          << "the line above ends early: " << lineas[j - 1].toStdString() << " | "
          << palabras.value(0).toStdString();
  }
  for (const QString& w : suyas)
    if (EsNumero(w)) EXPECT_TRUE(todas.contains(w)) << "number cut: " << w.toStdString();
}

}  // namespace vardo::prueba
