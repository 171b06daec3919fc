#pragma once

#include <QPageSize>
#include <QString>

// Writes PDF fixtures for the PDF tests: every page has a block painted across the top
// left and is transparent elsewhere.
bool writePdf(const QString& path, int pageCount,
              const QPageSize& pageSize = QPageSize(QPageSize::Letter));
