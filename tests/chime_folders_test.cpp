// Where a chime named without a folder is found: the current folder first, so that a teacher's
// own file there wins, then the installed data folder, then the folder of the executable.
#include "audio/ChimeFileLookup.h"
#include "forms/SoundFilePath.h"
#include "support/CaseNames.h"
#include "support/TemporaryCurrentFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

TEST(ChimeFolders, AreTheCurrentFolderThenTheDataFolderThenTheExecutables) {
    const TemporaryCurrentFolder current;
    const QStringList folders = forms::soundFolders();
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(QDir(folders[0]), QDir(current.path()));
    EXPECT_EQ(folders[1], QStringLiteral(INSTALLED_DATA_FOLDER));
    EXPECT_EQ(folders[2], QCoreApplication::applicationDirPath());
}

struct FolderCase {
    const char* name;
    std::array<bool, 3> holds; // whether the current, data and executable's folder hold the file
    int found;                 // the folder the path must point into
    bool folderInTheFirst = false; // the first folder holds a folder of that name instead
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
};

class Lookup : public testing::TestWithParam<FolderCase> {};

} // namespace

TEST_P(Lookup, FindsTheFirstFolderHoldingTheName) {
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

    std::vector<std::string> folderNames;
    for (const QString& path : paths)
        folderNames.push_back(QFile::encodeName(path).toStdString());
    EXPECT_EQ(audio::chimeFilePath("pinpon.wav", folderNames),
              QFile::encodeName(QDir(paths[c.found]).filePath(QStringLiteral("pinpon.wav")))
                  .toStdString());
}

INSTANTIATE_TEST_SUITE_P(Table, Lookup, testing::ValuesIn(folderCases),
                         [](const auto& info) { return std::string(info.param.name); });
