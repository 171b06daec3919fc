// Runs one SQL statement on a database file, from a process of its own.
//   tvw_row_writer <database file> <statement>
// Exits 0 when the statement ran, 1 otherwise.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 1;
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(args.at(1));
        done = db.open() && QSqlQuery(db).exec(args.at(2));
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    return done ? 0 : 1;
}
