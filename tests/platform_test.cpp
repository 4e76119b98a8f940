// Reading a file descriptor: waiting for bytes where a descriptor has none
// yet, a stop that ends or cancels the reading, files opened without
// waiting, a failed read an error and never the end; a file written whole
// and known by its identity.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <string>
#include <system_error>

#include "formats/platform/descriptor_input.h"
#include "formats/platform/file_on_disk.h"

using namespace shipmark::platform;

namespace {

// A pipe, both ends closed at the end.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0); }
    ~Pipe() {
        close_end(0);
        close_end(1);
    }
    void close_end(int end) {
        if (ends[end] >= 0) ::close(ends[end]);
        ends[end] = -1;
    }
    int ends[2] = {-1, -1};
};

// A folder of the test's own, removed with what it holds.
struct Folder {
    Folder() {
        std::string name = testing::TempDir() + "platform-XXXXXX";
        path = ::mkdtemp(name.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

std::string all_of(std::streambuf& buffer) {
    std::istream in(&buffer);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A pipe with nothing in it yet is waited on (its non-blocking reads would
// say EAGAIN), the stop check asked after each wait, until bytes come.
TEST(DescriptorInput, WaitsForBytesAskingTheStopCheck) {
    Pipe pipe;
    int asked = 0;
    DescriptorInput input(
        pipe.ends[0],
        [&] {
            // The second time, after a wait with nothing to read: the bytes come, the writer goes.
            if (++asked == 2) {
                EXPECT_EQ(::write(pipe.ends[1], "ship\n", 5), 5);
                pipe.close_end(1);
            }
            return false;
        },
        OnStop::end);
    EXPECT_EQ(all_of(input), "ship\n");
    EXPECT_GE(asked, 2);
    EXPECT_EQ(input.failure(), "");
}

// A stop ends the input where the tool reads (the rows it has are finished)
// and is raised where the window reads (the load is given up).
TEST(DescriptorInput, AStopEndsOrCancels) {
    for (const OnStop on_stop : {OnStop::end, OnStop::cancel}) {
        Pipe pipe;  // its writer stays, with nothing more to give after one line
        ASSERT_EQ(::write(pipe.ends[1], "a,b\n", 4), 4);
        bool stop = false;
        DescriptorInput input(pipe.ends[0], [&] { return stop; }, on_stop);
        std::istream in(&input);
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(line, "a,b");
        stop = true;
        if (on_stop == OnStop::end) {
            EXPECT_EQ(input.sgetc(), std::streambuf::traits_type::eof());
            EXPECT_EQ(input.failure(), "");
        } else {
            EXPECT_THROW(input.sgetc(), ReadingCancelled);
        }
    }
}

// A FIFO opens at once, with no writer yet; a directory is refused; a
// regular file tells its size.
TEST(DescriptorInput, OpensWithoutWaiting) {
    Folder folder;
    const auto never = [] { return false; };

    const std::string fifo = folder.path + "/ships.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const DescriptorInput from_fifo(fifo, never, OnStop::end);
    EXPECT_TRUE(from_fifo.is_open());
    EXPECT_EQ(from_fifo.size(), -1);

    const DescriptorInput from_folder(folder.path, never, OnStop::end);
    EXPECT_FALSE(from_folder.is_open());
    EXPECT_EQ(from_folder.failure(), "Is a directory");

    const DescriptorInput from_nothing(folder.path + "/missing.csv", never, OnStop::end);
    EXPECT_FALSE(from_nothing.is_open());
    EXPECT_EQ(from_nothing.failure(), "No such file or directory");

    const std::string file = folder.path + "/ships.csv";
    std::ofstream(file) << "name,hull\nx,1\n";
    DescriptorInput from_file(file, never, OnStop::end);
    ASSERT_TRUE(from_file.is_open());
    EXPECT_EQ(from_file.size(), 14);
    EXPECT_EQ(all_of(from_file), "name,hull\nx,1\n");
}

// A read the system refuses is raised and said, not taken for the end.
TEST(DescriptorInput, AFailedReadIsNoEnd) {
    Folder folder;
    const std::string file = folder.path + "/ships.csv";
    std::ofstream(file) << "name,hull\n";
    const int write_only = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(write_only, 0);
    DescriptorInput input(write_only, [] { return false; }, OnStop::end);
    EXPECT_THROW(input.sgetc(), std::system_error);
    EXPECT_EQ(input.failure(), "Bad file descriptor");
    ::close(write_only);
}

// A file written whole: a new one as the umask leaves it, one replaced
// keeping its permissions, through a symbolic link the file it points to,
// nothing left beside it; a folder that is not there is said, and the file
// it would have replaced stays as it was. Its identity changes with it.
TEST(FileOnDisk, WrittenWholeOrNotAtAll) {
    Folder folder;
    const std::string path = folder.path + "/fleet.csv";
    EXPECT_FALSE(identity_of(path).exists);
    ASSERT_EQ(write_whole_file(path, "first\n"), "");
    std::ifstream first(path);
    EXPECT_EQ(all_of(*first.rdbuf()), "first\n");
    const FileIdentity before = identity_of(path);
    EXPECT_TRUE(before.exists && before.regular);
    EXPECT_EQ(before.size, 6);

    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string link = folder.path + "/link.csv";
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    ASSERT_EQ(write_whole_file(link, "second, longer\n"), "");
    std::ifstream second(path);
    EXPECT_EQ(all_of(*second.rdbuf()), "second, longer\n");
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_NE(identity_of(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), std::filesystem::directory_iterator()), 2);

    EXPECT_EQ(write_whole_file(folder.path + "/missing/fleet.csv", "x"), "No such file or directory");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(identity_of(fd), identity_of(path));
    ::close(fd);
}
