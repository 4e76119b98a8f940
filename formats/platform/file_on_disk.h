// A file on the disk as the front ends meet it beyond reading: which file a
// name stands for now (to tell whether another program changed or replaced
// it), and writing one whole or not at all. Names are the system's bytes,
// whatever their encoding.
#pragma once

#include <string>
#include <string_view>

namespace shipmark::platform {

// A file as the system knows it at one moment: two equal identities are,
// as far as the system can tell, the same bytes.
struct FileIdentity {
    bool exists = false;
    bool regular = false;
    long long size = -1;
    long long modified_ns = 0;  // its last change, in nanoseconds since 1970
    unsigned long long device = 0, inode = 0;

    friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
        return a.exists == b.exists && a.regular == b.regular && a.size == b.size && a.modified_ns == b.modified_ns &&
               a.device == b.device && a.inode == b.inode;
    }
    friend bool operator!=(const FileIdentity& a, const FileIdentity& b) { return !(a == b); }
};

// The file a name stands for now (exists false where there is none, or it
// cannot be looked at), and the one a descriptor reads.
FileIdentity identity_of(const std::string& path);
FileIdentity identity_of(int fd);

// Writes bytes as the file path, whole or not at all: into a new file beside
// it, flushed to the disk, then put in its place (a file there keeps its
// permissions). "" where done, else why not (the system's words).
std::string write_whole_file(const std::string& path, std::string_view bytes);

}  // namespace shipmark::platform
