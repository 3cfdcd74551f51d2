// A small JACK client for the app tests: plays a file into some ports and records
// others, for a fixed time, then exits.
//
//   jack_io [--play FILE --to PORT...] [--record FILE --from PORT...] --seconds S
//           [--rate HZ] [--wait S] [--timeout S] [--name CLIENT]
//
// Files are raw little-endian 32-bit floats, one frame after another, one channel per
// port in the order the ports are given. Playing and recording start in the same
// process cycle, once every connection is made; a line "started" on stdout says so.
// Before that the played ports carry silence. The recording holds exactly S seconds;
// the played file is cut off there or followed by silence.
//
// It never hangs: the server and the ports are awaited for --wait seconds, the whole
// run is bounded by --timeout seconds, and every failure exits non-zero with one line
// on stderr. The server is the default one (JACK_DEFAULT_SERVER picks it).

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{
// Filled by parseOptions. A timeoutSeconds of zero means parseOptions derives it, and an
// expectedRate of zero accepts any server rate.
struct Options
{
    std::string clientName = "mirl_test_io";
    std::string playFile, recordFile;
    std::vector<std::string> playPorts, recordPorts;
    double seconds = 0.0;
    double waitSeconds = 20.0;
    double timeoutSeconds = 0.0;
    unsigned expectedRate = 0;
};

// std::_Exit runs no destructors and flushes no streams, so stderr is flushed by hand first or the
// message could be lost.
[[noreturn]] void fail (const std::string& message)
{
    std::fprintf (stderr, "jack_io: %s\n", message.c_str());
    std::fflush (stderr);
    std::_Exit (1);
}

// Runs as a signal handler, so it uses only write and _exit, which are async-signal-safe, instead
// of stdio. Exit status 2 tells the hard time limit apart from ordinary failures, which exit with
// 1.
extern "C" void onAlarm (int)
{
    static const char message[] = "jack_io: hard time limit reached, giving up\n";
    [[maybe_unused]] auto written = write (STDERR_FILENO, message, sizeof (message) - 1);
    _exit (2);
}

// Rejects empty text, trailing characters, negatives and NaN; the negated comparison is false for
// NaN. It is also used for --rate, where the result is truncated, so 48000.9 becomes 48000.
double parseSeconds (const char* text, const char* what)
{
    char* end = nullptr;
    const auto value = std::strtod (text, &end);

    if (end == text || *end != '\0' || ! (value >= 0.0))
        fail (std::string ("bad value for ") + what + ": " + text);

    return value;
}

// Bare arguments extend the port list of the last --to or --from, so "--to a b c" gives three play
// ports. --play and --record end that run; the other options leave it open.
Options parseOptions (int argc, char** argv)
{
    Options options;
    std::vector<std::string>* currentPorts = nullptr;

    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Takes the following argument as this option's value and advances i past it, so the loop
        // does not read it again. Fails when the option is the last argument.
        const auto next = [&] () -> const char*
        {
            if (i + 1 >= argc)
                fail ("missing value after " + arg);

            return argv[++i];
        };

        if (arg == "--play")          { options.playFile = next(); currentPorts = nullptr; }
        else if (arg == "--record")   { options.recordFile = next(); currentPorts = nullptr; }
        else if (arg == "--to")       { options.playPorts.push_back (next()); currentPorts = &options.playPorts; }
        else if (arg == "--from")     { options.recordPorts.push_back (next()); currentPorts = &options.recordPorts; }
        else if (arg == "--seconds")  options.seconds = parseSeconds (next(), "--seconds");
        else if (arg == "--wait")     options.waitSeconds = parseSeconds (next(), "--wait");
        else if (arg == "--timeout")  options.timeoutSeconds = parseSeconds (next(), "--timeout");
        else if (arg == "--rate")     options.expectedRate = (unsigned) parseSeconds (next(), "--rate");
        else if (arg == "--name")     options.clientName = next();
        else if (arg.rfind ("--", 0) != 0 && currentPorts != nullptr)
            currentPorts->push_back (arg);
        else
            fail ("unknown argument " + arg);
    }

    // Each file needs ports and each port list needs a file; comparing the two emptiness flags
    // catches either half missing.
    if (options.playFile.empty() != options.playPorts.empty())
        fail ("--play needs --to ports and the other way round");

    if (options.recordFile.empty() != options.recordPorts.empty())
        fail ("--record needs --from ports and the other way round");

    if (options.playPorts.empty() && options.recordPorts.empty())
        fail ("nothing to play or record");

    // The negated test also catches a --seconds that was never given, which leaves 0.
    if (! (options.seconds > 0.0))
        fail ("--seconds must be given and positive");

    // With the default --wait of 20 and --seconds 3, this gives 33 s; main adds one more second
    // when it arms the alarm.
    if (options.timeoutSeconds <= 0.0)
        options.timeoutSeconds = options.waitSeconds + options.seconds + 10.0;

    return options;
}

// Reads blocks of 4096 floats until a short read; fread counts only whole floats, so stray
// trailing bytes are dropped. ferror tells a read error apart from end of file.
std::vector<float> readFloats (const std::string& path)
{
    auto* file = std::fopen (path.c_str(), "rb");

    if (file == nullptr)
        fail ("cannot open " + path);

    std::vector<float> samples;
    float buffer[4096];

    for (;;)
    {
        const auto count = std::fread (buffer, sizeof (float), 4096, file);
        samples.insert (samples.end(), buffer, buffer + count);

        if (count < 4096)
            break;
    }

    const auto failed = std::ferror (file) != 0;
    std::fclose (file);

    if (failed)
        fail ("cannot read " + path);

    return samples;
}

// The result of fclose is checked too, because buffered data may fail to reach the file only when
// it is flushed on close.
void writeFloats (const std::string& path, const std::vector<float>& samples)
{
    auto* file = std::fopen (path.c_str(), "wb");

    if (file == nullptr)
        fail ("cannot create " + path);

    const auto written = std::fwrite (samples.data(), sizeof (float), samples.size(), file);

    if (std::fclose (file) != 0 || written != samples.size())
        fail ("cannot write " + path);
}

// Everything the process callback touches, allocated before the client is activated.
struct Session
{
    // Samples are interleaved frame by frame: channel c of frame f sits at f * channels + c, in
    // played and recorded alike.
    std::vector<jack_port_t*> outputs, inputs;
    std::vector<float> played, recorded;
    // totalFrames is the run length, from --seconds and the rate. position counts frames already
    // handled. playedFrames may be shorter or longer than totalFrames.
    size_t playedFrames = 0, totalFrames = 0, position = 0;

    // Shared between main and the JACK threads. Main sets running once all connections are made,
    // process sets started and finished, and the shutdown callback sets serverGone.
    std::atomic<bool> running { false }, started { false }, finished { false }, serverGone { false };

    // Runs on JACK's process thread and only indexes buffers sized before activation. With
    // totalFrames 1000, position 900 and a 256-frame cycle, count is 100: the outputs carry 100
    // file frames, then 156 zeros. The inputs keep only their first 100 frames, and finished is
    // set.
    int process (jack_nframes_t numFrames)
    {
        const auto numOut = outputs.size(), numIn = inputs.size();

        // Before running is set, or once the run is complete, count is 0: the outputs get silence
        // and nothing is recorded.
        const auto active = running.load (std::memory_order_acquire) && position < totalFrames;
        const auto count = active ? std::min<size_t> (numFrames, totalFrames - position) : 0;

        for (size_t channel = 0; channel < numOut; ++channel)
        {
            auto* out = static_cast<float*> (jack_port_get_buffer (outputs[channel], numFrames));

            for (jack_nframes_t i = 0; i < numFrames; ++i)
            {
                const auto frame = position + i;
                // Frames past the end of the file read as silence, so a short file is padded.
                out[i] = (i < count && frame < playedFrames) ? played[frame * numOut + channel] : 0.0f;
            }
        }

        for (size_t channel = 0; channel < numIn; ++channel)
        {
            const auto* in = static_cast<const float*> (jack_port_get_buffer (inputs[channel], numFrames));

            for (size_t i = 0; i < count; ++i)
                recorded[(position + i) * numIn + channel] = in[i];
        }

        if (active)
        {
            // Set in the first cycle that does any work; main waits for it before printing
            // "started".
            started.store (true, std::memory_order_release);
            position += count;

            if (position >= totalFrames)
                finished.store (true, std::memory_order_release);
        }

        return 0;
    }
};

// Plain C entry points for JACK, which hands back the Session pointer given at registration.
extern "C" int processCallback (jack_nframes_t numFrames, void* arg)
{
    return static_cast<Session*> (arg)->process (numFrames);
}

extern "C" void shutdownCallback (void* arg)
{
    static_cast<Session*> (arg)->serverGone.store (true);
}

extern "C" void silentErrors (const char*) {}

void sleepMs (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }

// Polls every 20 ms until the condition holds or the time is up.
template <typename Condition>
bool waitFor (double seconds, Condition&& condition)
{
    // Time is counted in 20 ms steps, not measured, so time spent in the condition is not counted.
    // The condition is checked once more at the deadline, and a limit of 0 checks it exactly once.
    for (int elapsed = 0;; elapsed += 20)
    {
        if (condition())
            return true;

        if (elapsed >= (int) (seconds * 1000.0))
            return false;

        sleepMs (20);
    }
}

// JackNoStartServer waits for a running server instead of starting one; the status of the failed
// attempts is discarded.
jack_client_t* openClient (const Options& options)
{
    jack_client_t* client = nullptr;

    // While the server starts, connection attempts print errors; they say nothing new.
    jack_set_error_function (silentErrors);

    waitFor (options.waitSeconds, [&]
    {
        jack_status_t status {};
        client = jack_client_open (options.clientName.c_str(), JackNoStartServer, &status);
        return client != nullptr;
    });

    if (client == nullptr)
        fail ("no JACK server answered within " + std::to_string (options.waitSeconds) + " s");

    return client;
}
} // namespace

int main (int argc, char** argv)
{
    const auto options = parseOptions (argc, argv);

    std::signal (SIGALRM, onAlarm);
    // The cast rounds the timeout down before the extra second is added: --timeout 2.5 arms a 3 s
    // alarm.
    alarm ((unsigned) options.timeoutSeconds + 1);

    Session session;

    // The file is read before JACK is contacted, so a bad file fails without touching the server.
    if (! options.playFile.empty())
    {
        session.played = readFloats (options.playFile);

        // For example, 10 floats over 3 ports leave a partial frame and are refused.
        if (session.played.size() % options.playPorts.size() != 0)
            fail (options.playFile + " does not hold whole frames of " + std::to_string (options.playPorts.size()) + " channels");

        session.playedFrames = session.played.size() / options.playPorts.size();
    }

    auto* client = openClient (options);
    const auto rate = jack_get_sample_rate (client);

    if (options.expectedRate != 0 && rate != options.expectedRate)
        fail ("the server runs at " + std::to_string (rate) + " Hz, not " + std::to_string (options.expectedRate));

    // Rounded to the nearest frame: 0.5 s at 44100 Hz gives 22050 frames.
    session.totalFrames = (size_t) (options.seconds * rate + 0.5);
    // Allocated at full size here, before activation, so process never has to allocate.
    session.recorded.assign (session.totalFrames * options.recordPorts.size(), 0.0f);

    // Ports are numbered from 1, and outputs[i] serves playPorts[i], as inputs[i] serves
    // recordPorts[i].
    for (size_t i = 0; i < options.playPorts.size(); ++i)
        session.outputs.push_back (jack_port_register (client, ("out_" + std::to_string (i + 1)).c_str(),
                                                       JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0));

    for (size_t i = 0; i < options.recordPorts.size(); ++i)
        session.inputs.push_back (jack_port_register (client, ("in_" + std::to_string (i + 1)).c_str(),
                                                      JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0));

    for (auto* port : session.outputs)
        if (port == nullptr) fail ("cannot register an output port");

    for (auto* port : session.inputs)
        if (port == nullptr) fail ("cannot register an input port");

    // Both callbacks are set before jack_activate, because JACK takes them only on an inactive
    // client.
    jack_set_process_callback (client, processCallback, &session);
    jack_on_shutdown (client, shutdownCallback, &session);

    if (jack_activate (client) != 0)
        fail ("cannot activate the client");

    std::vector<std::string> missing;
    // Rebuilds missing on every poll, so after a timeout its first entry names a port that is
    // still absent. Ports are awaited after activation, so they may belong to a program started
    // alongside this one.
    const auto allPortsThere = [&]
    {
        missing.clear();

        for (const auto* list : { &options.playPorts, &options.recordPorts })
            for (const auto& name : *list)
                if (jack_port_by_name (client, name.c_str()) == nullptr)
                    missing.push_back (name);

        return missing.empty();
    };

    if (! waitFor (options.waitSeconds, allPortsThere))
        fail ("port " + missing.front() + " did not appear within " + std::to_string (options.waitSeconds) + " s");

    for (size_t i = 0; i < options.playPorts.size(); ++i)
    {
        const auto& target = options.playPorts[i];

        if (jack_connect (client, jack_port_name (session.outputs[i]), target.c_str()) != 0)
            fail ("cannot connect to " + target);

        // The played signal is to be the only thing the port hears: whatever else feeds it
        // (a sound card's capture ports, say) is disconnected.
        if (auto** sources = jack_port_get_all_connections (client, jack_port_by_name (client, target.c_str())))
        {
            // Compares by name so that only this client's own connection to the target is kept.
            for (auto** source = sources; *source != nullptr; ++source)
                if (std::strcmp (*source, jack_port_name (session.outputs[i])) != 0)
                    jack_disconnect (client, *source, target.c_str());

            jack_free (sources);
        }
    }

    // recordPorts[i] feeds inputs[i], so the recorded channels come out in the order the --from
    // ports were given.
    for (size_t i = 0; i < options.recordPorts.size(); ++i)
        if (jack_connect (client, options.recordPorts[i].c_str(), jack_port_name (session.inputs[i])) != 0)
            fail ("cannot connect from " + options.recordPorts[i]);

    // Set only after every connection is made, so playing and recording begin together in one
    // process cycle.
    session.running.store (true, std::memory_order_release);

    // The wait ends on either flag, so serverGone is checked again afterwards to tell a shutdown
    // from a real start.
    if (! waitFor (options.waitSeconds, [&] { return session.started.load() || session.serverGone.load(); })
        || session.serverGone.load())
        fail ("the server stopped running the client");

    std::printf ("started\n");
    std::fflush (stdout);

    // Bounded by the run length plus the --wait margin, in case the server stops calling the
    // client.
    waitFor (options.seconds + options.waitSeconds, [&] { return session.finished.load() || session.serverGone.load(); });

    if (session.serverGone.load())
        fail ("the server shut down during the run");

    if (! session.finished.load())
        fail ("the server stopped calling the client before the end of the run");

    // Deactivating first stops the process thread from writing into recorded while it is saved.
    jack_deactivate (client);
    jack_client_close (client);

    if (! options.recordFile.empty())
        writeFloats (options.recordFile, session.recorded);

    return 0;
}
