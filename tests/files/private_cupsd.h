#pragma once

// A print server of the test's own: cupsd with its configuration, spool and
// socket in a temporary folder, whatever the machine's print service does.
// This process and the lpadmin it runs talk to it through CUPS_SERVER. Jobs
// go to queues without a driver whose device is /dev/null; the server keeps
// each job's document, so that what was handed to a queue can be read back.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <vector>

namespace zam::testing_support {

// A job as the server lists it.
struct QueuedJob {
    int id = 0;
    QString queue;
    QString title;
    int priority = 0;
};

class PrivateCupsd {
public:
    // Starts the server; isRunning() tells whether it came up.
    PrivateCupsd()
    {
        // The server's helpers run as the lp user and need to reach it.
        QFile::setPermissions(root_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup);
        for (const char *sub : {"etc/ppd", "etc/ssl", "spool/tmp", "cache", "state", "log", "home"})
            QDir().mkpath(path(sub));
        write("etc/cups-files.conf", "ServerRoot " + path("etc") + "\nRequestRoot " +
                                         path("spool") + "\nTempDir " + path("spool/tmp") +
                                         "\nCacheDir " + path("cache") + "\nStateDir " +
                                         path("state") + "\nErrorLog " + path("log/error_log") +
                                         "\nAccessLog " + path("log/access_log") + "\nPageLog " +
                                         path("log/page_log") + "\nFileDevice Yes\n");
        write("etc/cupsd.conf", "Listen " + socket() +
                                    "\nBrowsing No\nBrowseLocalProtocols none\n"
                                    "DefaultAuthType None\nPreserveJobFiles Yes\n"
                                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                    "  </Limit>\n</Policy>\n");
        // No default from the user's or the machine's client settings.
        qputenv("CUPS_SERVER", socket().toUtf8());
        qputenv("CUPS_SERVERROOT", path("etc").toUtf8());
        qputenv("HOME", path("home").toUtf8());
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");

        server_.setProcessChannelMode(QProcess::ForwardedChannels);
        server_.start(tool("cupsd"),
                      {"-f", "-c", path("etc/cupsd.conf"), "-s", path("etc/cups-files.conf")});
        server_.waitForStarted(5000);
        for (int i = 0; i < 200 && !QFileInfo::exists(socket()); ++i)
            QThread::msleep(10);
    }
    ~PrivateCupsd()
    {
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished(5000);
    }
    PrivateCupsd(const PrivateCupsd &) = delete;
    PrivateCupsd &operator=(const PrivateCupsd &) = delete;

    bool isRunning() const
    {
        return server_.state() == QProcess::Running && QFileInfo::exists(socket());
    }
    QString errorLog() const
    {
        QFile log(path("log/error_log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    bool addQueue(const QString &name) const
    {
        return run("lpadmin", {"-h", socket(), "-p", name, "-E", "-v", "file:///dev/null"});
    }
    bool removeQueue(const QString &name) const
    {
        return run("lpadmin", {"-h", socket(), "-x", name});
    }
    bool makeDefault(const QString &name) const
    {
        return run("lpadmin", {"-h", socket(), "-d", name});
    }
    bool rejectJobs(const QString &name) const { return run("cupsreject", {"-h", socket(), name}); }

    // Instances and the default among them live in the client's lpoptions,
    // not in the server.
    bool addInstance(const QString &queueAndInstance, const QString &option) const
    {
        return run("lpoptions", {"-h", socket(), "-p", queueAndInstance, "-o", option});
    }
    bool makeClientDefault(const QString &queueAndInstance) const
    {
        return run("lpoptions", {"-h", socket(), "-d", queueAndInstance});
    }
    void forgetClientOptions() const
    {
        QFile::remove(path("etc/lpoptions"));
        QFile::remove(path("home/.cups/lpoptions"));
    }

    // Every job the server knows of, finished ones included.
    std::vector<QueuedJob> jobs() const
    {
        cups_job_t *list = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
        std::vector<QueuedJob> found;
        for (int i = 0; i < count; ++i)
            found.push_back({list[i].id, QString::fromUtf8(list[i].dest),
                             QString::fromUtf8(list[i].title), list[i].priority});
        cupsFreeJobs(count, list);
        return found;
    }
    // The document of a job, as the server keeps it in its spool.
    QString documentOf(int job) const
    {
        return path("spool/d%1-001").arg(job, 5, 10, QLatin1Char('0'));
    }

private:
    QString path(const char *sub) const { return QDir(root_.path()).filePath(sub); }
    QString socket() const { return path("cups.sock"); }
    void write(const char *sub, const QString &text) const
    {
        QFile file(path(sub));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
    // The administration tools live in /usr/sbin, which a user's PATH may
    // leave out.
    static QString tool(const QString &name)
    {
        const QString onPath = QStandardPaths::findExecutable(name);
        return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin"}) : onPath;
    }
    static bool run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(tool(program), arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QTemporaryDir root_;
    QProcess server_;
};

} // namespace zam::testing_support
