#pragma once
#include <QString>

// The share that the statistics texts write after a count: two blanks and
// "(12.5%)"; nothing when there is nothing to divide by.
inline QString Prozentanteil(qint64 teil, qint64 ganzes) {
  if (ganzes <= 0) return {};
  return QStringLiteral("  (") +
         QString::number(100.0 * static_cast<double>(teil) / static_cast<double>(ganzes), 'f', 1) +
         QStringLiteral("%)");
}
