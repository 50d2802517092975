// Plays chimes through the program's own sound thread and its default output (WASAPI), as the
// lines on its standard input say: "sound <file>" opens the file and sounds it, "stop" silences
// it, "quit" ends it. Each time the output has taken a chime (its play() has returned) it says
// "played" on its standard output. A Linux test drives it under Wine and records the sink.
#include "audio/DecoderProcess.h"
#include "audio/SoundOutputFactory.h"
#include "audio/SoundThread.h"

#include <iostream>
#include <string>
#include <windows.h>

namespace {

class Reporting : public audio::SoundOutput {
  public:
    explicit Reporting(std::unique_ptr<audio::SoundOutput> output) : output_(std::move(output)) {}
    void play(std::shared_ptr<const audio::Sound> sound) override {
        output_->play(std::move(sound));
        std::cout << "played" << std::endl;
    }
    void stop() override { output_->stop(); }

  private:
    std::unique_ptr<audio::SoundOutput> output_;
};

} // namespace

int main() {
    char self[MAX_PATH];
    const std::string path(self, GetModuleFileNameA(nullptr, self, MAX_PATH));
    audio::setDecoderProgram(path.substr(0, path.find_last_of("\\/") + 1) +
                             "porutemika-decoder.exe");
    std::unique_ptr<audio::SoundOutput> real = audio::makeSoundOutput("chime_player");
    audio::setSoundOutputFactory([&real] { return std::make_unique<Reporting>(std::move(real)); });
    audio::SoundThread thread("chime_player");
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with("sound ")) {
            thread.open(line.substr(6), {});
            thread.sound();
        } else if (line == "stop") {
            thread.stop();
        } else if (line == "quit") {
            break;
        }
    }
}
