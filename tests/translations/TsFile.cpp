/*
 * Reads the messages of a .ts file with a streaming XML reader and looks them up in a QTranslator.
 * The reader keeps the most recent context name and attaches it to each new message.
 */
#include "TsFile.h"

#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

QString readText(QXmlStreamReader& xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

} // namespace

QList<TsMessage> readTsFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<TsMessage> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView element = xml.name();
        // Any name element sets the context for the messages that follow it.
        if (element == u"name")
            context = readText(xml);
        else if (element == u"message")
            messages.append({context, {}, {}, {}});
        else if (element == u"source" && !messages.isEmpty())
            messages.last().source = readText(xml);
        else if (element == u"comment" && !messages.isEmpty())
            messages.last().comment = readText(xml);
        else if (element == u"translation" && !messages.isEmpty())
            messages.last().translation = readText(xml);
    }
    // A parse error throws away the messages read so far. On any failure error is written to, so
    // the pointer must not be null.
    if (xml.hasError()) {
        *error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
        return {};
    }
    return messages;
}

QString translationOf(const QTranslator& translator, const TsMessage& message)
{
    // The byte array is held in a named variable so that its data stays valid during the translate
    // call. An empty comment is passed as null, meaning no disambiguation.
    const QByteArray comment = message.comment.toUtf8();
    return translator.translate(message.context.toUtf8().constData(),
                                message.source.toUtf8().constData(),
                                comment.isEmpty() ? nullptr : comment.constData());
}
