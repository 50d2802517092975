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

// On Windows the program is installed with its chimes beside it: the data folder is the
// executable's, and is searched once.
TEST(ChimeFolders, AreTheCurrentFolderThenTheDataFolderThenTheExecutables) {
    const TemporaryCurrentFolder current;
    std::vector<QDir> expected{QDir(current.path()), QDir(QStringLiteral(INSTALLED_DATA_FOLDER))};
    if (expected.back() != QDir(QCoreApplication::applicationDirPath()))
        expected.emplace_back(QCoreApplication::applicationDirPath());
    const std::vector<std::string> folders = audio::chimeFolders();
    ASSERT_EQ(folders.size(), expected.size());
    for (std::size_t i = 0; i < folders.size(); ++i)
        EXPECT_EQ(QDir(QString::fromStdString(folders[i])), expected[i]) << folders[i];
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
        folderNames.push_back(path.toStdString());
    const audio::ChimeFile found = audio::findChimeFile("pinpon.wav", folderNames);
    // Compared as paths: Windows' own separator joins the name to a folder Qt names with '/'.
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(found.path)),
              QDir(paths[c.found]).filePath(QStringLiteral("pinpon.wav")));
    struct stat named {};
    const bool names = ::stat(found.path.c_str(), &named) == 0;
    EXPECT_EQ(found.stamp.found, names);
    if (names) {
        // Windows' C library numbers no files; the stamp there holds the file system's index.
        if (named.st_ino != 0)
            EXPECT_EQ(found.stamp.inode, named.st_ino);
        EXPECT_EQ(found.stamp.size, named.st_size);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Lookup, testing::ValuesIn(folderCases),
                         [](const auto& info) { return std::string(info.param.name); });
