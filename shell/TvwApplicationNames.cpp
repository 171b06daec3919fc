#include "TvwApplicationNames.h"

#include "TvwCom.h"
#include "TvwVersionInfo.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace Tvwa::TvwApplicationNames {

void apply(const TvwVersionInfo& versionInfo)
{
    // The data folder is taken while the organisation is the company's domain, so that it is
    // one folder name without spaces; the company's name is what the rest shows.
    QCoreApplication::setOrganizationName(versionInfo.companyDomain());
    QCoreApplication::setOrganizationDomain(versionInfo.companyDomain());
    QCoreApplication::setApplicationName(versionInfo.productName());
    QCoreApplication::setApplicationVersion(versionInfo.productVersion());
    TvwCom::setAppDataPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QCoreApplication::setOrganizationName(versionInfo.companyName());
}

} // namespace Tvwa::TvwApplicationNames
