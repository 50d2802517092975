#pragma once

#include "PrivateSoundServer.h"

#include <QProcess>
#include <QString>
#include <cstddef>
#include <vector>

namespace soundserver {

// What one of the server's sinks plays, as its monitor hands it to a recording client (parec):
// mono float samples at the sink's rate, from the moment the recording runs until it stops.
class MonitorRecording {
  public:
    explicit MonitorRecording(const PrivateSoundServer& server,
                              QString sink = QString::fromLatin1(PrivateSoundServer::sink));
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;

    // Starts recording and waits until samples come; whether they do.
    bool start();
    void stop();

    // What was recorded so far from the given sample on, and how much that is in all.
    std::vector<float> samples(std::size_t from = 0) const;
    std::size_t sampleCount() const;
    // Whether the latest of the given samples are all below -40 dBFS.
    bool quietFor(std::size_t count) const;

  private:
    const PrivateSoundServer& server_;
    QString sink_;
    QString file_;
    QProcess parec_;
};

} // namespace soundserver
