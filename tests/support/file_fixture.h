// A scratch folder for tests that write files, and the faults of a real
// system to write into: a file-size limit, a small full disk, a named pipe,
// a folder mounted twice.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#ifdef __linux__
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#endif

namespace pitwell::test_support {

// Puts `contents` in the file at `path`, as another program would have
// left it there; false when it could not.
inline bool WriteBytes(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.flush();
}

// A folder of a test's own, removed with everything in it when the test ends.
class ScratchFolder {
public:
    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

protected:
    QString Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // A file of the folder's holding `contents`; its path.
    QString WriteFile(const char* name, const QByteArray& contents) const
    {
        QString path = Path(name);
        EXPECT_TRUE(WriteBytes(path, contents)) << "cannot write " << path.toStdString();
        return path;
    }

    QTemporaryDir folder;
};

class FileTest : public ::testing::Test, public ScratchFolder {};

#ifdef __linux__
// Runs `write` in a child process in which no file may grow beyond `bytes`:
// a write past that fails (EFBIG) as a write fails on a disk that fills up.
// The limit stays in the child, where it cannot cut this process's own
// files short. Returns the text `write` returned.
inline QString WithFileSizeLimit(rlim_t bytes, const std::function<QString()>& write)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return QStringLiteral("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        const QByteArray said = write().toUtf8();
        const bool told = ::write(pipeEnds[1], said.constData(), std::size_t(said.size())) == said.size();
        _exit(told ? 0 : 1);
    }
    close(pipeEnds[1]);
    QByteArray said;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed: " << status;
    return QString::fromUtf8(said);
}

// A mount namespace of this thread's own, so that nothing else sees what a
// test mounts and a test that crashes leaves no mount behind. Entering one
// takes root, or a user namespace of this process's own (as `unshare -rm`);
// where neither works, SkipReason() says why.
class PrivateMounts {
public:
    // Empty once a test may mount.
    const QString& SkipReason() const { return skipReason_; }

protected:
    bool EnterMountNamespace()
    {
        if (unshare(CLONE_NEWNS) != 0 && !EnterUserNamespace())
            return false;
        // Nothing mounted here reaches the namespace this came from.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            skipReason_ = QStringLiteral("cannot make the mounts private: ") +
                          QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        return true;
    }

    QString skipReason_;

private:
    // Where this process is root, mapped to its own user.
    bool EnterUserNamespace()
    {
        const QByteArray uid = QByteArray::number(geteuid());
        const QByteArray gid = QByteArray::number(getegid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            // A process with threads (a QApplication's) may not enter one.
            const QString why = errno == EINVAL ? QStringLiteral("this test program runs threads")
                                                : QString::fromLocal8Bit(std::strerror(errno));
            skipReason_ =
                QStringLiteral("not root, and no user namespace of our own (as unshare -rm): ") + why;
            return false;
        }
        return WriteSystemFile("/proc/self/setgroups", "deny") &&
               WriteSystemFile("/proc/self/uid_map", "0 " + uid + " 1") &&
               WriteSystemFile("/proc/self/gid_map", "0 " + gid + " 1");
    }

    bool WriteSystemFile(const char* path, const QByteArray& text)
    {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush())
            return true;
        skipReason_ =
            QStringLiteral("cannot write %1: %2").arg(QString::fromLatin1(path), file.errorString());
        return false;
    }
};

// A real filesystem of a few kilobytes: a tmpfs mounted on a scratch folder,
// where writes fail for want of space as on a full disk.
class SmallDisk : public PrivateMounts {
public:
    explicit SmallDisk(int kilobytes)
    {
        if (!EnterMountNamespace())
            return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + 'k';
        if (mount("pitwell-test", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                  options.constData()) != 0) {
            skipReason_ =
                QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk()
    {
        if (mounted_)
            umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // Takes the free space, to the last byte, with a file of its own.
    void Fill() const
    {
        const int fd = open(QFile::encodeName(Path("filler")).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const char block[4096] = {};
        for (std::size_t size = sizeof block; size > 0; size /= 2) {
            while (::write(fd, block, size) == ssize_t(size)) {
            }
        }
        close(fd);
    }

    // Takes the free space but about `bytes` (up to a page more).
    void LeaveFree(qint64 bytes) const
    {
        Fill();
        QFile filler(Path("filler"));
        ASSERT_TRUE(filler.resize(std::max<qint64>(filler.size() - bytes, 0)));
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

// A folder mounted a second time on a scratch folder (mount --bind): one
// file, two names that no link and no name of the path ties together.
class BindMount : public PrivateMounts {
public:
    explicit BindMount(const QString& folder)
    {
        if (!EnterMountNamespace())
            return;
        if (mount(QFile::encodeName(folder).constData(), QFile::encodeName(second_.path()).constData(),
                  nullptr, MS_BIND, nullptr) != 0) {
            skipReason_ =
                QStringLiteral("cannot bind-mount a folder: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~BindMount()
    {
        if (mounted_)
            umount2(QFile::encodeName(second_.path()).constData(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    // The name of the folder's file `name` through the second mount.
    QString Path(const char* name) const { return second_.filePath(QString::fromUtf8(name)); }

private:
    QTemporaryDir second_;
    bool mounted_ = false;
};

// A named pipe. Opening one to read waits for a writer, for ever; here a
// writer comes at once, so that code that wrongly opens it fails its test
// instead of hanging. WasOpened() tells whether anyone did.
class Fifo {
public:
    explicit Fifo(const QString& path) : path_(QFile::encodeName(path))
    {
        EXPECT_EQ(mkfifo(path_.constData(), 0600), 0) << std::strerror(errno);
        releaser_ = std::thread([this] { Release(); });
    }
    ~Fifo()
    {
        stop_ = true;
        releaser_.join();
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool WasOpened() const { return opened_; }

private:
    // Opening to write without waiting succeeds only while a reader has the
    // pipe open (or waits in open()); closing again gives it an end of file.
    void Release()
    {
        while (!stop_) {
            const int fd = open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened_ = true;
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    QByteArray path_;
    std::thread releaser_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
};

// A character device like /dev/full, made in a scratch folder so that a
// test that replaces it harms no real device. Making one takes root: false
// where it could not be made.
inline bool MakeDevice(const QString& path)
{
    return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
}
#endif

}  // namespace pitwell::test_support
