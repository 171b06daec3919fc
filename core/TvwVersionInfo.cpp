#include "TvwVersionInfo.h"

#include <QCoreApplication>

namespace Tvwa {

TvwVersionInfo::TvwVersionInfo(QObject* parent)
    : QObject(parent)
    , m_productVersion(QStringLiteral("3.0.0.0"))
    , m_companyName(QStringLiteral("Morlande_Inc"))
    , m_description(QStringLiteral("Tessaview - Morlande Digital Signage App"))
    // The About page shows it translated, under its own context.
    , m_copyright(QString::fromLatin1(
          QT_TRANSLATE_NOOP("ConfigPageAbout", "Copyright (C) Morlande Inc. All rights reserved.")))
    , m_productName(QStringLiteral("Tessaview"))
    , m_companyDomain(QStringLiteral("morlande.com"))
    , m_productNameShort(QStringLiteral("Tessaview"))
{}

} // namespace Tvwa
