/*
 * Scans argv from index 1, compares each argument without regard to letter case against the short
 * and long form of the two known options, and passes over all other arguments.
 */
#include "KeeperArguments.h"

namespace {

bool isOption(const QString& argument, const char* shortForm, const char* longForm)
{
    return argument.compare(QLatin1String(shortForm), Qt::CaseInsensitive) == 0 ||
           argument.compare(QLatin1String(longForm), Qt::CaseInsensitive) == 0;
}

} // namespace

KeeperArguments KeeperArguments::parse(int argc, const char* const* argv)
{
    KeeperArguments arguments;
    for (int i = 1; i < argc; ++i) {
        // fromLocal8Bit decodes the argument with the system locale's encoding.
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (isOption(argument, "-sw", "--ShowWindow")) {
            arguments.showWindow = true;
        } else if (isOption(argument, "-lc", "--locale")) {
            // A locale option at the very end has no value, so the scan stops and locale keeps
            // whatever it held.
            if (i + 1 == argc)
                break;
            const QString value = QString::fromLocal8Bit(argv[i + 1]);
            // A value starting with '-' is not taken, so "-lc -sw" still sets showWindow. A later
            // locale option with a value replaces an earlier one.
            if (!value.startsWith(u'-')) {
                arguments.locale = value;
                ++i;
            }
        }
    }
    return arguments;
}

QString KeeperArguments::languageOf(const QString& locale)
{
    const qsizetype separator = locale.lastIndexOf(u'_');
    // "pt_BR" gives "pt", "sr_Latn_RS" gives "sr_Latn", and "de" gives an empty string.
    return separator < 0 ? QString() : locale.left(separator);
}
