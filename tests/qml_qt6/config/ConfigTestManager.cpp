/*
 * Stands in for the application manager in the settings-panel QML tests while delegating real work
 * to the outward actions, licence reader and translator. Signals from the outward actions and the
 * licence reader are re-emitted as its own, so QML sees them on this object; message box requests
 * and pauses are recorded as properties that tests read. It also lets tests change PATH, read the
 * launch record, write schedule files into a temporary folder and reload a configuration from its
 * database.
 */
#include "ConfigTestManager.h"
#include "ScheduleFixture.h"
#include "TvwConfig.h"

#include "TvwGetLicenseText.h"
#include "TvwLicenseTexts.h"
#include "TvwTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QQmlEngine>

namespace {

void retranslate(QObject* qmlObject)
{
    // A null object, or one with no QML engine, causes no retranslation.
    if (QQmlEngine* engine = qmlObject ? qmlEngine(qmlObject) : nullptr)
        engine->retranslate();
}

} // namespace

ConfigTestManager::ConfigTestManager(QObject* parent)
    : QObject(parent)
{
    // A message box request is recorded through showMessageBox; the scheduler results are simply
    // re-emitted.
    connect(&m_outward, &Tvwa::TvwOutwardActions::requestMessageBox, this,
            &ConfigTestManager::showMessageBox);
    connect(&m_outward, &Tvwa::TvwOutwardActions::openSchedulerFailed, this,
            &ConfigTestManager::openSchedulerFailed);
    connect(&m_outward, &Tvwa::TvwOutwardActions::openSchedulerSucceeded, this,
            &ConfigTestManager::openSchedulerSucceeded);
}

ConfigTestManager::~ConfigTestManager() = default;

void ConfigTestManager::reset()
{
    m_pauseCount = 0;
    m_lastMessage.clear();
    m_lastMessageType.clear();
    // Both notify signals fire, so QML bindings re-read the zero count and the empty message and
    // type.
    emit pauseCountChanged();
    emit messageBoxRequested();
}

void ConfigTestManager::pauseAllScreens()
{
    ++m_pauseCount;
    emit pauseCountChanged();
}

double ConfigTestManager::getFontHeight(const QFont& font) const
{
    return QFontMetricsF(font).height();
}

void ConfigTestManager::showMessageBox(const QString& message, const QString& type)
{
    m_lastMessage = message;
    m_lastMessageType = type;
    emit messageBoxRequested();
}

QString ConfigTestManager::getShortLicense() const
{
    return m_outward.shortLicense();
}

void ConfigTestManager::getLicenseText()
{
    // The default folder is used only when no folder was set before the first request; the text
    // arrives through the relayed licenseTextGotten and gettingLicenseTextFinished signals.
    if (!m_licenseTexts)
        setLicenseFolder(Tvwa::TvwGetLicenseText::defaultFolder());
    m_licenseTexts->getLicenseText();
}

void ConfigTestManager::setLicenseFolder(const QString& folder)
{
    // Replacing the pointer destroys any previous reader, along with its connections.
    m_licenseTexts = std::make_unique<Tvwa::TvwLicenseTexts>(folder, nullptr);
    connect(m_licenseTexts.get(), &Tvwa::TvwLicenseTexts::licenseTextGotten, this,
            &ConfigTestManager::licenseTextGotten);
    connect(m_licenseTexts.get(), &Tvwa::TvwLicenseTexts::gettingLicenseTextFinished, this,
            &ConfigTestManager::gettingLicenseTextFinished);
}

bool ConfigTestManager::openProcMon()
{
    return m_outward.openProcMon();
}

void ConfigTestManager::openScheduler()
{
    m_outward.openScheduler();
}

bool ConfigTestManager::installTranslator(const QString& language, QObject* qmlObject)
{
    // Drops any earlier translator without retranslating, then retranslates once after loading;
    // the new translator is kept even when load returns false.
    removeTranslator(nullptr);
    // A child of the application, so that it goes before the application does.
    m_translator =
        new Tvwa::TvwTranslator(QCoreApplication::instance(), QCoreApplication::instance());
    const bool installed = m_translator->load(language);
    retranslate(qmlObject);
    return installed;
}

void ConfigTestManager::removeTranslator(QObject* qmlObject)
{
    // Deleting a null pointer does nothing, so this can be called when no translator is installed.
    delete m_translator;
    m_translator = nullptr;
    retranslate(qmlObject);
}

void ConfigTestManager::setProgramFolders(const QString& folders)
{
    // An empty string restores the PATH captured when this object was constructed; other values
    // are written in the local 8-bit encoding.
    qputenv("PATH", folders.isEmpty() ? m_path : folders.toLocal8Bit());
}

QStringList ConfigTestManager::launches() const
{
    QFile record(QDir::home().filePath(QStringLiteral("launches.txt")));
    // A missing launches.txt in the home folder gives an empty list, and blank lines are dropped.
    if (!record.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString ConfigTestManager::writeSchedule(const QString& fileName, const QVariantList& rows,
                                         const QVariantList& holidays)
{
    ScheduleFixture::Rows scheduleRows;
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        // Missing map keys become empty strings or zeros.
        scheduleRows.append({map.value("date").toString(), map.value("dateType").toInt(),
                             map.value("name").toString(), map.value("url").toString(),
                             map.value("start").toDouble(), map.value("end").toDouble(),
                             map.value("type").toInt(), map.value("extra").toString()});
    }
    ScheduleFixture::Holidays scheduleHolidays;
    for (const QVariant& holiday : holidays) {
        const QStringList pair = holiday.toStringList();
        // A holiday with fewer than two entries gets empty strings for the missing ones.
        scheduleHolidays.append({pair.value(0), pair.value(1)});
    }
    const QString path = m_scheduleDir.filePath(fileName);
    // Any earlier file of that name is removed first; the result is its path, or an empty string
    // if writing fails.
    QFile::remove(path);
    return ScheduleFixture::writeSchedule(path, scheduleRows, scheduleHolidays) ? path : QString();
}

void ConfigTestManager::setDefaultLocale(const QString& name)
{
    // Changes the process-wide default locale, which stays in effect for later tests until it is
    // set again.
    QLocale::setDefault(QLocale(name));
}

void ConfigTestManager::setHasClipboardText(bool hasText)
{
    // An unchanged value emits no signal.
    if (m_hasClipboardText == hasText)
        return;
    m_hasClipboardText = hasText;
    emit clipboardTextDataChanged(hasText);
}

bool ConfigTestManager::callWithPath(QObject* item, const QString& function, const QString& path)
{
    // The function name is converted to Latin-1, and the call fails, returning false, unless the
    // item has a method of that name that accepts one QString.
    return QMetaObject::invokeMethod(item, function.toLatin1().constData(), Q_ARG(QString, path));
}

QVariantMap ConfigTestManager::storedSettings(QObject* config) const
{
    const auto* current = qobject_cast<Tvwa::TvwConfig*>(config);
    if (!current)
        return {};
    // A separate configuration with the same folder and id is loaded, so the values come from the
    // database rather than from the live object; a failed load or an object that is not a
    // TvwConfig gives an empty map.
    Tvwa::TvwConfig stored;
    stored.setConfigDirPath(current->configDirPath());
    stored.setId(current->id());
    if (!stored.load())
        return {};
    return {{QStringLiteral("themeStyle"), stored.themeStyle()},
            {QStringLiteral("shufflePlayback"), stored.shufflePlayback()},
            {QStringLiteral("directoryHierarchyDepth"), stored.directoryHierarchyDepth()},
            {QStringLiteral("usingSchedule"), stored.usingSchedule()},
            {QStringLiteral("autoStart"), stored.autoStart()}};
}
