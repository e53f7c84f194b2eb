#pragma once

#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A folder mounted at another path by sshfs, as a player mounts a share: a FUSE file system
// whose folders and files carry inode numbers and a device of its own. sshfs talks to an SFTP
// server started for it on this computer (no network, no SSH daemon). mounted() is false where
// sshfs, the SFTP server or /dev/fuse is missing.
class SshfsMount {
public:
    SshfsMount(const std::filesystem::path& folder, const std::filesystem::path& at,
               const std::filesystem::path& scratch)
        : at_(at) {
        const std::filesystem::path server = "/usr/lib/openssh/sftp-server";
        std::error_code error;
        if (!std::filesystem::exists(server, error) || !std::filesystem::exists("/dev/fuse", error))
            return;
        // sshfs starts the command it would start ssh with; this one starts the server alone.
        const std::filesystem::path command = scratch / "sftp-over-pipes";
        std::ofstream(command) << "#!/bin/sh\nexec " << server.string() << "\n";
        std::filesystem::permissions(command, std::filesystem::perms::owner_all);
        std::filesystem::create_directories(at_);
        const std::string mount = "sshfs -o ssh_command='" + command.string() +
                                  "' 'localhost:" + folder.string() + "' '" + at_.string() +
                                  "' 2>/dev/null";
        mounted_ = std::system(mount.c_str()) == 0;
    }
    ~SshfsMount() {
        if (!mounted_ || ::umount2(at_.c_str(), MNT_DETACH) == 0) return;
        const std::string unmount = "fusermount -u -z '" + at_.string() + "' 2>/dev/null";
        [[maybe_unused]] const int ended = std::system(unmount.c_str());
    }
    SshfsMount(const SshfsMount&) = delete;
    SshfsMount& operator=(const SshfsMount&) = delete;

    bool mounted() const { return mounted_; }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
};
