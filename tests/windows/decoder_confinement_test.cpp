// The decoder process on Windows: it gets nothing of the program's but its pipe, no variable of
// its environment, runs inside a job that bounds its processor time and memory, lets it start no
// process and dies with the program; one that hangs, as libsndfile does on the regression
// corpus's files, is killed at the time limit and leaves nothing running. The real decoder
// decodes a tone whole through the pipe.
#include "audio/DecoderProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <windows.h>

#include <tlhelp32.h>

namespace {

constexpr DWORD generously = 20000; // milliseconds
const std::string givenUp = "decoding it did not end within 5 s";

std::string besideThisTest(const char* name) {
    char path[MAX_PATH];
    const std::string self(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    return self.substr(0, self.find_last_of("\\/") + 1) + name;
}

const std::string probe = besideThisTest("probe_decoder.exe");
const std::string realDecoder = besideThisTest("porutemika-decoder.exe");

// Wine keeps a job and kills it, but neither reports nor enforces its limits, and gives every
// process variables and standard handles of its own.
bool underWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::optional<audio::DecodedSound> decode(const std::string& decoder, const std::string& path) {
    audio::setDecoderProgram(decoder);
    return audio::decodeInDecoderProcess(path, [] { return false; });
}

// The processes running the named executable, this test's own included.
std::vector<DWORD> processesOf(const std::string& path) {
    const std::string name = path.substr(path.find_last_of("\\/") + 1);
    std::vector<DWORD> found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (bool more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (_stricmp(entry.szExeFile, name.c_str()) == 0)
            found.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

std::map<std::string, std::string> factsOf(const std::string& report) {
    std::map<std::string, std::string> facts;
    std::istringstream words(report);
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('=');
        facts[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return facts;
}

TEST(DecoderConfinement, HoldsOnlyItsPipeInAJobThatBoundsIt) {
    // A pipe end, and a variable, that this process lets its children inherit.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE reading = nullptr, writing = nullptr;
    ASSERT_TRUE(CreatePipe(&reading, &writing, &inherited, 0));
    SetEnvironmentVariableW(L"PORUTEMIKA_TESTS_OWN", L"1");
    const auto decoded =
        decode(probe, "report:" + std::to_string(reinterpret_cast<std::uintptr_t>(writing)));
    SetEnvironmentVariableW(L"PORUTEMIKA_TESTS_OWN", nullptr);
    ASSERT_TRUE(decoded);
    ASSERT_FALSE(decoded->sound);
    auto facts = factsOf(decoded->whyNot);
    std::cout << "The probe found: " << decoded->whyNot << '\n';
    DWORD leaked = 0;
    ASSERT_TRUE(PeekNamedPipe(reading, nullptr, 0, nullptr, &leaked, nullptr));
    CloseHandle(reading);
    CloseHandle(writing);
    EXPECT_EQ(leaked, 0u) << "the decoder wrote to a pipe end it was not given";
    EXPECT_EQ(facts["testsVariable"], "unseen");
    EXPECT_EQ(facts["job"], "yes");
    if (underWine()) {
        std::cout << "Not checked under Wine: the job's limits, the standard handles and the "
                     "environment Wine gives every process\n";
        return;
    }
    EXPECT_EQ(facts["stdin"], "none");
    EXPECT_EQ(facts["stderr"], "none");
    EXPECT_EQ(facts["environment"], "empty");
    EXPECT_EQ(facts["killOnClose"], "yes");
    EXPECT_EQ(facts["cpu"], std::to_string(audio::decodingLimit.count() * 10'000'000LL));
    EXPECT_EQ(facts["memory"], std::to_string(1u << 30));
    EXPECT_EQ(facts["processes"], "1");
    EXPECT_EQ(facts["child"], "refused");
}

// A program that ends while its decoder runs takes the decoder with it: this test starts itself
// to decode with a decoder that sleeps, and ends that process once the decoder runs.
TEST(DecoderConfinement, DiesWithTheProgram) {
    ASSERT_TRUE(processesOf(probe).empty());
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string line = "test --decode-sleeping";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION program{};
    ASSERT_TRUE(CreateProcessA(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &program));
    std::vector<DWORD> decoders;
    for (DWORD waited = 0; (decoders = processesOf(probe)).empty() && waited < generously;
         waited += 10)
        Sleep(10);
    ASSERT_EQ(decoders.size(), 1u) << "the decoder did not start";
    const HANDLE decoder = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, decoders.front());
    ASSERT_TRUE(decoder);
    TerminateProcess(program.hProcess, 1);
    EXPECT_EQ(WaitForSingleObject(decoder, generously), WAIT_OBJECT_0)
        << "the decoder outlived its program";
    TerminateProcess(decoder, 1);
    CloseHandle(decoder);
    CloseHandle(program.hProcess);
    CloseHandle(program.hThread);
}

struct HangingCase {
    const char* name;
    const std::string& decoder;
    std::string path;
};

class HangingDecoder : public testing::TestWithParam<HangingCase> {};

// Given up at the limit, the decoder killed with its job: nothing of it runs on.
TEST_P(HangingDecoder, IsKilledAtTheLimitAndLeavesNothing) {
    const auto decoded = decode(GetParam().decoder, GetParam().path);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->sound);
    EXPECT_EQ(decoded->whyNot, givenUp);
    EXPECT_TRUE(processesOf(GetParam().decoder).empty()) << "the decoder still runs";
}

std::string inCorpus(const char* name) {
    return std::string(REGRESSION_CORPUS "/") + name;
}

INSTANTIATE_TEST_SUITE_P(
    , HangingDecoder,
    testing::Values(
        HangingCase{"Sleeping", probe, "sleep"}, HangingCase{"Spinning", probe, "spin"},
        HangingCase{"InfoChunkEntryOfSizeMinus8", realDecoder,
                    inCorpus("info-chunk-entry-of-size-minus-8.wav")},
        HangingCase{"ListOfAnotherType", realDecoder, inCorpus("list-of-another-type.wav")},
        HangingCase{"AdtlMarkerInsideAnInfoList", realDecoder,
                    inCorpus("adtl-marker-inside-an-info-list.wav")},
        HangingCase{"ListBehindAnEmptyFact", realDecoder, inCorpus("empty-fact-before-a-list.wav")},
        HangingCase{"Rf64ListEntry", realDecoder, inCorpus("rf64-list-entry-of-size-minus-8.wav")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RealDecoder, RefusesAListEntryOfSizeMinus8BeforeDecoding) {
    const auto decoded = decode(realDecoder, inCorpus("list-entry-of-size-minus-8.wav"));
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->sound);
    EXPECT_EQ(decoded->whyNot, "a LIST chunk in it has an entry of a size that cannot be");
}

// A tone of two channels, as a 16-bit wave file: its samples come back exactly, through more
// than the pipe holds at once.
TEST(RealDecoder, DecodesAToneWhole) {
    constexpr int rate = 44100, channels = 2, frames = rate;
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(
            12000 * std::sin(static_cast<double>(i / channels) * (i % 2 ? 0.05 : 0.03))));
    const std::string path = besideThisTest("tone.wav");
    {
        std::ofstream out(path, std::ios::binary);
        const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<char*>(&v), 4); };
        const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<char*>(&v), 2); };
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        u32(36 + bytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(channels);
        u32(rate);
        u32(rate * channels * 2);
        u16(channels * 2);
        u16(16);
        out.write("data", 4);
        u32(bytes);
        out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    }
    const auto decoded = decode(realDecoder, path);
    DeleteFileA(path.c_str());
    ASSERT_TRUE(decoded);
    ASSERT_TRUE(decoded->sound) << decoded->whyNot;
    EXPECT_EQ(decoded->sound->sampleRate, rate);
    EXPECT_EQ(decoded->sound->channels, channels);
    ASSERT_EQ(decoded->sound->samples.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(decoded->sound->samples[i], samples[i] / 32768.0f) << "sample " << i;
}

} // namespace

int main(int argc, char* argv[]) {
    // Started by DiesWithTheProgram: decodes with a decoder that sleeps, until ended from outside.
    if (argc == 2 && std::string(argv[1]) == "--decode-sleeping") {
        decode(probe, "sleep");
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
