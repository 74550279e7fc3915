/*
 * Checks a named lock that one process at a time can hold, kept as an flock on a file in the
 * runtime folder or, without one, in a private folder under the temporary one. A holder can also
 * listen on a socket beside the lock file, through which others ask it to come forward. The calls
 * go in order: acquire, listen, then take requests; a release ends both the lock and the socket.
 * The fixture points XDG_RUNTIME_DIR at a scratch folder, so the tests do not meet the locks of a
 * program really running.
 */
#include "platform/instance_lock.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ScopedEnv;
using fixtures::ScratchFolder;
using platform::InstanceLock;
using Result = InstanceLock::Result;

class Locks : public ::testing::Test {
protected:
    ScratchFolder scratch;
    // Declared after scratch, because its initialiser needs that folder's path.
    ScopedEnv runtime{"XDG_RUNTIME_DIR", scratch.path().string()};
};

TEST_F(Locks, AcquireHeldByAnotherAndRelease) {
    InstanceLock game{std::string(platform::kGameLockName)};
    EXPECT_FALSE(InstanceLock::IsHeld(platform::kGameLockName));
    ASSERT_EQ(game.Acquire(), Result::Acquired);
    EXPECT_EQ(game.Acquire(), Result::Acquired);  // already ours
    EXPECT_TRUE(fs::exists(scratch.path() / "Keld Mutex.lock"));
    EXPECT_TRUE(InstanceLock::IsHeld(platform::kGameLockName));
    EXPECT_FALSE(InstanceLock::IsHeld(platform::kConfigLockName));

    // flock belongs to the open file: a second opening in this process is
    // turned away like another process would be.
    InstanceLock second{std::string(platform::kGameLockName)};
    EXPECT_EQ(second.Acquire(), Result::HeldByAnother);
    EXPECT_FALSE(second.held());

    game.Release();
    EXPECT_FALSE(InstanceLock::IsHeld(platform::kGameLockName));
    // Being turned away leaves the object usable: the same one gets the lock once it is free.
    EXPECT_EQ(second.Acquire(), Result::Acquired);
    EXPECT_TRUE(InstanceLock::IsHeld(platform::kGameLockName));
}

TEST_F(Locks, LockOfAnotherProcessAndItsEnd) {
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    // The parent makes its own lock only after the fork. Descriptors inherited through a fork
    // share one flock, so a lock taken before it would belong to both processes.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock lock{std::string(platform::kGameLockName)};
        // The child answers with a byte through the pipe, since a failed expectation in it would
        // not reach the parent's test result.
        char answer = lock.Acquire() == Result::Acquired ? 'y' : 'n';
        (void)!write(toParent[1], &answer, 1);
        char go;
        (void)!read(toChild[0], &go, 1);  // hold until the parent has looked
        // _exit runs no destructors: the lock is not released by code, and the child does not
        // clean up the scratch folder that the parent still uses.
        _exit(0);
    }
    char answer = 0;
    // Blocks until the child has tried for the lock, so the checks below cannot run too early.
    ASSERT_EQ(read(toParent[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    InstanceLock mine{std::string(platform::kGameLockName)};
    EXPECT_EQ(mine.Acquire(), Result::HeldByAnother);
    EXPECT_TRUE(InstanceLock::IsHeld(platform::kGameLockName));

    // The lock goes with the process, without a release.
    (void)!write(toChild[1], "x", 1);
    int status = 0;
    // Waits for the child's end first, as the kernel drops the flock only when its descriptor is
    // closed.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(InstanceLock::IsHeld(platform::kGameLockName));
    EXPECT_EQ(mine.Acquire(), Result::Acquired);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) {
        close(fd);
    }
}

TEST_F(Locks, MissingFolderAndBadNamesFail) {
    {
        // Overrides the fixture's folder until the end of this block.
        ScopedEnv missing("XDG_RUNTIME_DIR", (scratch.path() / "gone").string());
        InstanceLock lock("Keld Mutex");
        std::string error;
        EXPECT_EQ(lock.Acquire(&error), Result::Failed);
        EXPECT_NE(error.find("gone"), std::string::npos) << error;
        EXPECT_FALSE(lock.held());
        // With no folder there can be no holder, so the probe says no rather than failing.
        EXPECT_FALSE(InstanceLock::IsHeld("Keld Mutex"));
    }
    // None of these can name a file within the folder; "a/b" would point into another one.
    for (const char* name : {"", ".", "..", "a/b"}) {
        InstanceLock lock(name);
        std::string error;
        EXPECT_EQ(lock.Acquire(&error), Result::Failed) << name;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(Locks, TemporaryFolderFallbackUsesAPrivateFolder) {
    ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    ScopedEnv tmp("TMPDIR", scratch.path().string());
    // The user's id is part of the name, so users who share a temporary folder get separate ones.
    fs::path folder = scratch.path() / ("keld-" + std::to_string(getuid()));
    EXPECT_EQ(platform::LockFilePath("KELDCONFIG"), folder / "KELDCONFIG.lock");
    struct stat info {};
    // Nothing but LockFilePath has run so far, so asking for the path is what made the folder.
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    InstanceLock lock{std::string(platform::kConfigLockName)};
    EXPECT_EQ(lock.Acquire(), Result::Acquired);
    lock.Release();

    // A folder of that name that others may write to is not used.
    fs::permissions(folder, fs::perms::all);
    std::string error;
    // The same object succeeded a moment ago, so the folder has to be checked at each Acquire and
    // not just when it is made.
    EXPECT_EQ(lock.Acquire(&error), Result::Failed);
    EXPECT_NE(error.find("private"), std::string::npos) << error;
}

TEST_F(Locks, ProbesNeverMakeAnAcquireFail) {
    // One process takes and gives up the game's lock again and again while
    // this one probes it as fast as it can.
    constexpr int kAcquires = 1000;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        for (int i = 0; i < kAcquires; ++i) {
            // Destroyed at the end of each round, which gives the lock up again. If a probe held
            // the file exclusively even for a moment, an Acquire at that instant would be turned
            // away and counted.
            InstanceLock lock{std::string(platform::kGameLockName)};
            if (lock.Acquire() != Result::Acquired) {
                ++failures;
            }
        }
        // Reduced to 0 or 1 because an exit status keeps only 8 bits: 256 failures would read as
        // 0.
        _exit(failures == 0 ? 0 : 1);
    }
    int status = 0;
    long probes = 0;
    pid_t done = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, so the probing goes on for as long
    // as the acquiring does.
    while ((done = waitpid(child, &status, WNOHANG)) == 0) {
        InstanceLock::IsHeld(platform::kGameLockName);
        ++probes;
    }
    ASSERT_EQ(done, child);
    // The exit status means something only after a normal exit, so this is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "an acquire failed under " << probes << " probes";
    EXPECT_GT(probes, 0);
}

TEST_F(Locks, HolderHearsARequestToComeForward) {
    EXPECT_FALSE(InstanceLock::RequestForward(platform::kConfigLockName));  // no one listens
    InstanceLock config{std::string(platform::kConfigLockName)};
    std::string error;
    EXPECT_FALSE(config.Listen(&error));  // not held yet
    ASSERT_EQ(config.Acquire(), Result::Acquired);
    ASSERT_TRUE(config.Listen(&error)) << error;
    EXPECT_FALSE(config.TakeForwardRequest());
    // Requests wait in the socket until they are taken, so the sender succeeds though the holder
    // is not reading at that moment.
    EXPECT_TRUE(InstanceLock::RequestForward(platform::kConfigLockName));
    EXPECT_TRUE(InstanceLock::RequestForward(platform::kConfigLockName));
    EXPECT_TRUE(config.TakeForwardRequest());
    EXPECT_FALSE(config.TakeForwardRequest());  // both taken at once

    // The socket goes with the lock; the next holder listens afresh.
    config.Release();
    EXPECT_FALSE(InstanceLock::RequestForward(platform::kConfigLockName));
    EXPECT_FALSE(fs::exists(scratch.path() / "KELDCONFIG.sock"));
    InstanceLock next{std::string(platform::kConfigLockName)};
    ASSERT_EQ(next.Acquire(), Result::Acquired);
    ASSERT_TRUE(next.Listen(&error)) << error;
    EXPECT_TRUE(InstanceLock::RequestForward(platform::kConfigLockName));
    EXPECT_TRUE(next.TakeForwardRequest());
}

// A socket address for a file of the scratch folder.
sockaddr_un AddressOf(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    EXPECT_LT(text.size(), sizeof address.sun_path);
    // EXPECT_LT does not stop the test, so the copy is bounded as well. It leaves the last byte of
    // the zeroed field alone, which keeps the path terminated.
    std::memcpy(address.sun_path, text.c_str(), std::min(text.size(), sizeof address.sun_path - 1));
    return address;
}

TEST_F(Locks, OnlyTheRequestItselfAsksTheHolderForward) {
    InstanceLock config(std::string(platform::kConfigLockName));
    ASSERT_EQ(config.Acquire(), Result::Acquired);
    std::string error;
    ASSERT_TRUE(config.Listen(&error)) << error;
    const sockaddr_un address = AddressOf(scratch.path() / "KELDCONFIG.sock");
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    // An empty datagram, a cut-off word, a doubled one and one in capitals: the whole datagram has
    // to match, byte for byte.
    for (std::string_view datagram : {"", "x", "forwar", "forwardforward", "FORWARD"}) {
        ASSERT_EQ(sendto(fd, datagram.data(), datagram.size(), 0,
                         reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  static_cast<ssize_t>(datagram.size()));
    }
    close(fd);
    EXPECT_FALSE(config.TakeForwardRequest());
    // A real request still gets through, so the unwanted datagrams neither count nor block the
    // queue.
    EXPECT_TRUE(InstanceLock::RequestForward(platform::kConfigLockName));
    EXPECT_TRUE(config.TakeForwardRequest());
}

TEST_F(Locks, SocketLeftByADeadHolderIsReplaced) {
    // Bound and closed without removing it, as a holder that was killed
    // leaves it: nothing listens there.
    const fs::path stale = scratch.path() / "KELDCONFIG.sock";
    const sockaddr_un address = AddressOf(stale);
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    // bind creates the socket's file, and closing the descriptor does not remove it.
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
    ASSERT_TRUE(fs::is_socket(stale));
    EXPECT_FALSE(InstanceLock::RequestForward(platform::kConfigLockName));

    InstanceLock config(std::string(platform::kConfigLockName));
    ASSERT_EQ(config.Acquire(), Result::Acquired);
    std::string error;
    // bind refuses a path that already exists, so this succeeds only if the leftover file is dealt
    // with. Holding the lock shows that its owner is gone.
    ASSERT_TRUE(config.Listen(&error)) << error;
    EXPECT_TRUE(InstanceLock::RequestForward(platform::kConfigLockName));
    EXPECT_TRUE(config.TakeForwardRequest());
}

}  // namespace
