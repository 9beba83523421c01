#include "platform/qt/textwrap.h"

#include <QStringList>
#include <vector>

namespace vardo {

namespace {

// A character that may be part of a number as the program writes one.
bool DeNumero(QChar c) { return c.isDigit() || c == u'.' || c == u','; }

}  // namespace

QString Partible(const QString& texto) {
  constexpr int kTramo = 20;
  const QChar corte(0x200B);
  QString r;
  r.reserve(texto.size() + texto.size() / kTramo);
  int tramo = 0;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    r += c;
    if (c.isSpace()) {
      tramo = 0;
      continue;
    }
    ++tramo;
    // Never inside a character of two halves, nor inside a number.
    const QChar siguiente = i + 1 < texto.size() ? texto[i + 1] : QChar();
    if (c.isHighSurrogate() || siguiente.isSpace()) continue;
    if (c == u'/' || c == u'\\' || (tramo >= kTramo && !(DeNumero(c) && DeNumero(siguiente)))) {
      r += corte;
      tramo = 0;
    }
  }
  return r;
}

namespace {

int Tabuladores(const QString& linea) {
  int n = 0;
  while (n < linea.size() && linea[n] == QLatin1Char('\t')) ++n;
  return n;
}

// The lines of a text with each line that carries on the one above it (the
// same indent, starting in lower case) joined to it: those breaks were made
// for a box of another width and would leave a stray word on a line.
QStringList Parrafos(const QString& texto) {
  QStringList lineas;
  for (const QString& linea : texto.split(QLatin1Char('\n'))) {
    const int n = Tabuladores(linea);
    if (n > 0 && !lineas.isEmpty() && n < linea.size() && linea[n].isLower()) {
      QString& previa = lineas.last();
      if (Tabuladores(previa) == n && previa.size() > n) {
        while (previa.endsWith(QLatin1Char(' '))) previa.chop(1);
        previa += QLatin1Char(' ') + linea.mid(n);
        continue;
      }
    }
    lineas << linea;
  }
  return lineas;
}

}  // namespace

bool EmpiezaNumero(const QString& palabra) {
  for (const QChar c : palabra) {
    if (c.isDigit()) return true;
    // Signs, brackets and quotes before the figures.
    if (!QStringView(u"-+\u2212(['\"\u00AB\u00BF\u00A1$").contains(c)) return false;
  }
  return false;
}

namespace {

// The pieces of a line (without its indent), each ending after a run of
// blanks or a break point.
QStringList Piezas(const QString& linea) {
  const QChar corte(0x200B);
  QStringList piezas;
  QString pieza;
  for (qsizetype i = 0; i < linea.size(); ++i) {
    const QChar c = linea[i];
    pieza += c;
    const bool blanco = c == QLatin1Char(' ');
    if ((blanco && (i + 1 == linea.size() || linea[i + 1] != QLatin1Char(' '))) || c == corte) {
      piezas << pieza;
      pieza.clear();
    }
  }
  if (!pieza.isEmpty() || piezas.isEmpty()) piezas << pieza;
  return piezas;
}

// Pieces [de, a) as one line: the blank at its end goes.
QString Unir(const QStringList& piezas, qsizetype de, qsizetype a) {
  QString r;
  for (qsizetype k = de; k < a; ++k) r += piezas[k];
  while (r.endsWith(QLatin1Char(' '))) r.chop(1);
  return r;
}

}  // namespace

QString EnvolverConSangria(const QString& texto, int ancho,
                           const std::function<int(const QString&)>& medir) {
  QStringList salida;
  for (const QString& linea : Parrafos(texto)) {
    const QString sangria = linea.left(Tabuladores(linea));
    const QStringList piezas = Piezas(linea.mid(sangria.size()));
    const qsizetype m = piezas.size();
    // A piece that keeps to the one before it: a number, and the last word.
    std::vector<bool> atada(static_cast<std::size_t>(m), false);
    for (qsizetype k = 1; k < m; ++k)
      atada[static_cast<std::size_t>(k)] = k == m - 1 || EmpiezaNumero(piezas[k]);
    const auto cabe = [&](qsizetype de, qsizetype a) {
      return medir(sangria + Unir(piezas, de, a)) <= ancho;
    };
    qsizetype inicio = 0;
    while (inicio < m) {
      // As many pieces as fit (one at least).
      qsizetype fin = inicio + 1;
      while (fin < m && cabe(inicio, fin + 1)) ++fin;
      qsizetype corte = fin;
      if (fin < m && atada[static_cast<std::size_t>(fin)]) {
        // The break moves back to the last piece that may start a line, so
        // long as the line keeps one and the pieces moved down fit with the
        // one that did not.
        qsizetype b = fin - 1;
        while (b > inicio && atada[static_cast<std::size_t>(b)]) --b;
        if (b > inicio && cabe(b, fin + 1)) corte = b;
      }
      salida << sangria + Unir(piezas, inicio, corte);
      inicio = corte;
    }
  }
  return salida.join(QLatin1Char('\n'));
}

}  // namespace vardo
