// Where a chime named without a folder is found: the current folder first, so that a teacher's
// own file there wins, then the installed data folder, then the folder of the executable.
#include "audio/ChimeFileLookup.h"
#include "audio/ChimeFolders.h"
#include "support/CaseNames.h"
#include "support/TemporaryCurrentFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(ChimeFolders, AreTheCurrentFolderThenTheDataFolderThenTheExecutables) {
    const TemporaryCurrentFolder current;
    const std::vector<std::string> folders = audio::chimeFolders();
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(QDir(QFile::decodeName(folders[0].c_str())), QDir(current.path()));
    EXPECT_EQ(folders[1], INSTALLED_DATA_FOLDER);
    EXPECT_EQ(QFile::decodeName(folders[2].c_str()), QCoreApplication::applicationDirPath());
}

struct FolderCase {
    const char* name;
    std::array<bool, 3> holds; // whether the current, data and executable's folder hold the file
    int found;                 // the folder the path must point into
    bool folderInTheFirst = false; // the first folder holds a folder of that name instead
    bool linkInTheFirst = false;   // the first folder holds a link to the second's file
};

namespace {

const FolderCase folderCases[] = {
    {"InAllThreeTheCurrentWins", {true, true, true}, 0},
    {"NotInTheCurrentTheDataFolder", {false, true, true}, 1},
    {"OnlyBesideTheExecutable", {false, false, true}, 2},
    {"InTheCurrentOnly", {true, false, false}, 0},
    {"NowhereTheCurrentFolder", {false, false, false}, 0},
    // What is in the current folder wins even when it cannot play: it then stays silent.
    {"AFolderOfThatNameInTheCurrent", {false, true, true}, 0, true},
    // A link is found where it is, and stamped as the file it names: the file may be replaced.
    {"ALinkInTheCurrent", {false, true, true}, 0, false, true},
};

class Lookup : public testing::TestWithParam<FolderCase> {};

} // namespace

TEST_P(Lookup, FindsTheFirstFolderHoldingTheNameAndStampsWhatItNames) {
    const FolderCase& c = GetParam();
    std::array<QTemporaryDir, 3> folders;
    QStringList paths;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        paths.append(folders[i].path());
        if (c.holds[i]) {
            QFile file(folders[i].filePath(QStringLiteral("pinpon.wav")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    if (c.folderInTheFirst) {
        ASSERT_TRUE(QDir(paths[0]).mkdir(QStringLiteral("pinpon.wav")));
    }

    if (c.linkInTheFirst) {
        ASSERT_TRUE(QFile::link(QDir(paths[1]).filePath(QStringLiteral("pinpon.wav")),
                                QDir(paths[0]).filePath(QStringLiteral("pinpon.wav"))));
    }

    std::vector<std::string> folderNames;
    for (const QString& path : paths)
        folderNames.push_back(QFile::encodeName(path).toStdString());
    const audio::ChimeFile found = audio::findChimeFile("pinpon.wav", folderNames);
    EXPECT_EQ(found.path,
              QFile::encodeName(QDir(paths[c.found]).filePath(QStringLiteral("pinpon.wav")))
                  .toStdString());
    struct stat named {};
    const bool names = ::stat(found.path.c_str(), &named) == 0;
    EXPECT_EQ(found.stamp.found, names);
    if (names) {
        EXPECT_EQ(found.stamp.inode, named.st_ino);
        EXPECT_EQ(found.stamp.size, named.st_size);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Lookup, testing::ValuesIn(folderCases),
                         [](const auto& info) { return std::string(info.param.name); });
