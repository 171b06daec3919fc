#include "TvwVersionInfo.h"

namespace Tvwa {

TvwVersionInfo::TvwVersionInfo(QObject* parent)
    : QObject(parent)
    , m_productVersion(QStringLiteral("3.0.0.0"))
    , m_companyName(QStringLiteral("Morlande_Inc"))
    , m_description(QStringLiteral("Tessaview - Morlande Digital Signage App"))
    , m_copyright(QStringLiteral("Copyright (C) Morlande Inc. All rights reserved."))
    , m_productName(QStringLiteral("Tessaview"))
    , m_companyDomain(QStringLiteral("morlande.com"))
    , m_productNameShort(QStringLiteral("Tessaview"))
{}

} // namespace Tvwa
