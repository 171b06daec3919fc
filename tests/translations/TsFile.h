#pragma once

#include <QList>
#include <QString>

class QTranslator;

// One message of a translation file: the context and source text it is looked up by, and the
// translation it holds (empty while there is none).
struct TsMessage
{
    QString context;
    QString source;
    QString comment;
    QString translation;
};

// The messages of a .ts file in file order; on a file that cannot be read, none and the reason.
QList<TsMessage> readTsFile(const QString& path, QString* error);

// What the translator gives for the message's context and source text; empty when nothing.
QString translationOf(const QTranslator& translator, const TsMessage& message);
