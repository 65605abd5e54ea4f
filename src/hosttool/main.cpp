// trv-host: plays the host system's part. It builds the start argument the
// host hands the module (nine fields, scrambled) and can start the module
// with it.
//
//   trv-host scramble TEXT
//   trv-host argument [options]          prints the scrambled argument
//   trv-host start MODULE [options]      starts MODULE with it and waits
//
// Options: --host H --port P --db NAME --user U --company ID --branch ID
//          --pos ID --userid ID --key KEY
// The password is read from the environment variable TRV_DB_PASSWORD, so it
// never stands on this tool's own command line.
#include "core/settings/LocalSettings.h"
#include "core/settings/Scrambler.h"
#include "core/data/StartArgument.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: trv-host scramble TEXT\n"
                         "       trv-host argument [--host H] [--port P] [--db NAME] [--user U]\n"
                         "                         [--company ID] [--branch ID] [--pos ID] [--userid ID] [--key KEY]\n"
                         "       trv-host start MODULE [same options]\n"
                         "The database password comes from the environment variable TRV_DB_PASSWORD.\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // "scramble TEXT" and --key carry secrets: off the visible command line.
    trv::ResguardoArgumentos argumentos(argc, argv);
    QCoreApplication app(argumentos.argc(), argumentos.argv());
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return Usage();
    const QString verb = args.takeFirst();
    QString key = trv::ScramblerKey();

    if (verb == QLatin1String("scramble")) {
        if (args.size() != 1)
            return Usage();
        std::printf("%s\n", qPrintable(trv::VxEncriptaStrKey(args.first(), key)));
        return 0;
    }
    QString module;
    if (verb == QLatin1String("start")) {
        if (args.isEmpty())
            return Usage();
        module = args.takeFirst();
    } else if (verb != QLatin1String("argument")) {
        return Usage();
    }

    trv::TRMySQLConnection c;
    c.Host = QStringLiteral("127.0.0.1");
    c.Port = 3306;
    c.IdEntidad = 1;
    c.IdSuc = 1;
    c.IdPtoVta = 1;
    c.IdInterfaceUser = 1;
    c.Psw = qEnvironmentVariable("TRV_DB_PASSWORD");
    for (int i = 0; i + 1 < args.size(); i += 2) {
        const QString& o = args[i];
        const QString& v = args[i + 1];
        if (o == QLatin1String("--host"))
            c.Host = v;
        else if (o == QLatin1String("--port"))
            c.Port = quint16(v.toUInt());
        else if (o == QLatin1String("--db"))
            c.DB = v;
        else if (o == QLatin1String("--user"))
            c.User = v;
        else if (o == QLatin1String("--company"))
            c.IdEntidad = v.toLongLong();
        else if (o == QLatin1String("--branch"))
            c.IdSuc = quint16(v.toUInt());
        else if (o == QLatin1String("--pos"))
            c.IdPtoVta = quint16(v.toUInt());
        else if (o == QLatin1String("--userid"))
            c.IdInterfaceUser = quint16(v.toUInt());
        else if (o == QLatin1String("--key"))
            key = v;
        else
            return Usage();
    }
    if (args.size() % 2 != 0)
        return Usage();

    const QString scrambled = trv::VxEncriptaStrKey(trv::PlainStartArgument(c), key);
    if (module.isEmpty()) {
        std::printf("%s\n", qPrintable(scrambled));
        return 0;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    // The module gets the password inside its argument only: its environment
    // does not carry the one this tool read.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TRV_DB_PASSWORD"));
    p.setProcessEnvironment(env);
    p.start(module, {scrambled});
    if (!p.waitForStarted()) {
        std::fprintf(stderr, "trv-host: cannot start %s: %s\n", qPrintable(module), qPrintable(p.errorString()));
        return 1;
    }
    p.waitForFinished(-1);
    return p.exitCode();
}
