/*
 * Turns the player's argument list into CommandLineOptions by matching each element against a
 * fixed table of spellings. It then checks the requested window id against the configuration's
 * window ids. parse sets one flag per switch and takes the following element as the value of --id
 * or --locale. validatedWindowId and idWarning work on the stored values afterwards, so the log
 * line can name both what was asked for and what runs instead.
 */
#include "TvwCommandLine.h"

#include "TvwConfig.h"
#include "TvwWindowIds.h"

#include <QRegularExpression>

#include <array>

namespace Tvwa::TvwCommandLine {

namespace {

enum class Option {
    PrimaryScreen,
    NoSilent,
    DisableSubWindow,
    WithoutSplash,
    OpenSettings,
    Id,
    Locale
};

// One accepted spelling; several forms map to the same option.
struct Form
{
    Option option;
    QLatin1StringView text;
};

// In the order they are tried: the first form that matches decides.
constexpr std::array Forms{
    Form{Option::PrimaryScreen, QLatin1StringView("--primaryScreen")},
    Form{Option::PrimaryScreen, QLatin1StringView("--primary-screen")},
    Form{Option::PrimaryScreen, QLatin1StringView("--primary_screen")},
    Form{Option::PrimaryScreen, QLatin1StringView("-ps")},
    Form{Option::NoSilent, QLatin1StringView("--noSilent")},
    Form{Option::NoSilent, QLatin1StringView("--no-silent")},
    Form{Option::NoSilent, QLatin1StringView("--no_silent")},
    Form{Option::NoSilent, QLatin1StringView("-ns")},
    Form{Option::DisableSubWindow, QLatin1StringView("--disableSubWindow")},
    Form{Option::DisableSubWindow, QLatin1StringView("--disableSub")},
    Form{Option::DisableSubWindow, QLatin1StringView("--disable-sub-window")},
    Form{Option::DisableSubWindow, QLatin1StringView("--disable-sub")},
    Form{Option::DisableSubWindow, QLatin1StringView("-ds")},
    Form{Option::WithoutSplash, QLatin1StringView("--withoutSplashScreen")},
    Form{Option::WithoutSplash, QLatin1StringView("--withoutSplash")},
    Form{Option::WithoutSplash, QLatin1StringView("--without-splash-screen")},
    Form{Option::WithoutSplash, QLatin1StringView("--without-splash")},
    Form{Option::WithoutSplash, QLatin1StringView("-ws")},
    Form{Option::OpenSettings, QLatin1StringView("--openSettings")},
    Form{Option::OpenSettings, QLatin1StringView("--open-settings")},
    Form{Option::OpenSettings, QLatin1StringView("-os")},
    Form{Option::Id, QLatin1StringView("--id")},
    Form{Option::Id, QLatin1StringView("-id")},
    Form{Option::Locale, QLatin1StringView("--locale")},
    Form{Option::Locale, QLatin1StringView("-lc")},
};

// The whole element must equal a form, ignoring case: "--ID" matches, while "--id=WID000000011"
// matches nothing and is skipped.
const Form* formOf(const QString& argument)
{
    for (const Form& form : Forms) {
        if (argument.compare(form.text, Qt::CaseInsensitive) == 0)
            return &form;
    }
    return nullptr;
}

} // namespace

CommandLineOptions parse(const QStringList& arguments)
{
    CommandLineOptions options;
    // A repeated flag is simply set again; for --id and --locale the last usable value wins.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const Form* form = formOf(arguments.at(i));
        if (!form)
            continue;
        switch (form->option) {
        case Option::PrimaryScreen:
            options.primaryScreen = true;
            break;
        case Option::NoSilent:
            options.noSilent = true;
            break;
        case Option::DisableSubWindow:
            options.disableSubWindow = true;
            break;
        case Option::WithoutSplash:
            options.withoutSplashScreen = true;
            break;
        case Option::OpenSettings:
            options.openSettings = true;
            break;
        case Option::Id:
        case Option::Locale: {
            // A value option as the last element ends the scan with the options gathered so far.
            if (i + 1 >= arguments.size())
                return options;
            const QString& value = arguments.at(i + 1);
            // A value that looks like an option is scanned as one.
            if (value.startsWith(u'-'))
                break;
            ++i;
            if (form->option == Option::Locale) {
                options.localeName = value;
                break;
            }
            // idArgument takes any value, while rawId changes only for one that starts with WID in
            // any case. For example, "--id WID000000011 --id foo" leaves rawId at WID000000011 and
            // idArgument at foo. "wid000000011" is stored but then fails the upper-case pattern.
            options.idArgument = value;
            if (value.startsWith(QLatin1StringView("WID"), Qt::CaseInsensitive))
                options.rawId = value;
            break;
        }
        }
    }
    return options;
}

QString validatedWindowId(const QString& rawId)
{
    // ASCII digits only: the id names files, sockets and shared memory.
    static const QRegularExpression pattern(QStringLiteral("^WID[0-9]{9}$"));
    // The configuration takes only the main window's id and sub windows' (2 to 10 are
    // neither); any other id would claim one window and serve another's socket and row.
    if (pattern.match(rawId).hasMatch() &&
        (TvwConfig::isMainWindowId(rawId) || TvwConfig::isSubWindowId(rawId))) {
        return rawId;
    }
    // An empty rawId, as when no --id came, fails the pattern and also gives the main window's id.
    return TvwWindowIds::mainWindowId();
}

QString idWarning(const CommandLineOptions& options)
{
    const QString windowId = validatedWindowId(options.rawId);
    // A rejected WID value still warns, because validation replaced it with the main window's id.
    if (options.idArgument.isEmpty() || options.idArgument == windowId)
        return {};
    return QStringLiteral("Start-up: --id \"%1\" is not a window id (%2, or \"WID\" and nine "
                          "digits from 000000011 on); running as %3 instead.")
        .arg(options.idArgument, TvwWindowIds::mainWindowId(), windowId);
}

} // namespace Tvwa::TvwCommandLine
