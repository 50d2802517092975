#pragma once

#include <QString>
#include <QTemporaryDir>

// An empty folder that is the process's current folder for the life of the object; the folder
// that was current before comes back afterwards.
class TemporaryCurrentFolder {
  public:
    TemporaryCurrentFolder();
    ~TemporaryCurrentFolder();
    TemporaryCurrentFolder(const TemporaryCurrentFolder&) = delete;
    TemporaryCurrentFolder& operator=(const TemporaryCurrentFolder&) = delete;

    QString path() const { return folder_.path(); }

  private:
    QString previous_;
    QTemporaryDir folder_;
};
