/*
 * Loads Qt translation files for a language from two folders into the application. Each installed
 * QTranslator is kept alive until destruction, when all of them are removed again.
 */
#include "TvwTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

namespace Tvwa {

TvwTranslator::TvwTranslator(QCoreApplication* application, QObject* parent)
    : QObject(parent)
    , m_application(application)
    // Installed in this order, so the resource's texts win: Qt asks the newest first.
    , m_folders{QDir(QCoreApplication::applicationDirPath())
                    .absoluteFilePath(QStringLiteral("translations")),
                QStringLiteral(":/translations")}
{}

TvwTranslator::~TvwTranslator()
{
    // Removing first matters: the unique_ptrs delete the translators only after this body runs,
    // when the members are destroyed.
    for (const auto& translator : m_translators)
        m_application->removeTranslator(translator.get());
}

QString TvwTranslator::languageCode()
{
    const QString name = QLocale().name();
    const qsizetype separator = name.lastIndexOf(u'_');
    // Example: "pt_BR" gives "pt", while "C" has no underscore and gives an empty code.
    return separator < 0 ? QString() : name.left(separator);
}

bool TvwTranslator::load(const QString& language)
{
    const QStringList patterns{QStringLiteral("*_%1.qm").arg(language)};
    bool installed = false;
    for (const QString& folder : std::as_const(m_folders)) {
        const QFileInfoList files = QDir(folder).entryInfoList(patterns, QDir::Files);
        for (const QFileInfo& file : files) {
            // A file that fails to load or install is skipped, and its translator is freed at the
            // end of the iteration. An empty language matches files named "*_.qm".
            auto translator = std::make_unique<QTranslator>();
            if (!translator->load(file.absoluteFilePath()) ||
                !m_application->installTranslator(translator.get()))
                continue;
            m_translators.push_back(std::move(translator));
            installed = true;
        }
    }
    return installed;
}

bool TvwTranslator::loadForDefaultLocale()
{
    return load(languageCode());
}

} // namespace Tvwa
