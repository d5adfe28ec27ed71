// The goals of the bench's ratios: for each, what the ratio compares and why
// its limit is where it is. Every ratio is a measurement against a baseline
// timed in the same rounds, so a goal is a limit on the ratio, never on a
// time. bench/README.md lists the same goals.
#pragma once

namespace proxabench {

struct Goal {
  double limit;          // the ratio may be at most this
  const char* measures;  // what against what
  const char* why;       // why the limit is where it is; a newline starts its second line
};

inline constexpr Goal kRepaintAgainstBareGoal{
    1.10, "the mirror's repaint against BitBlt+DrawTextA called directly, drawing the same picture",
    "all the mirror adds is finding its remote display and its target's name: at most 10% over the calls it makes"};

// Natively BitBlt and DrawTextA are our own platform layer's. Under Wine they
// are Wine's GDI, whose text alone takes several times the copy: the goal is
// missed there by the host system's drawing, which the mode cannot change
// (the goal against the bare calls is what the mode adds).
inline constexpr Goal kRepaintAgainstMemcpyGoal{
    1.15, "the mirror's repaint against a memcpy of the very bytes it copies, between the same surfaces",
    "a repaint is that copy at heart: BitBlt, the text and the mode together may add at most 15% to it"};

// Under Wine the repaint is judged without the platform's share: the
// repaint less what Wine's BitBlt and DrawTextA take beyond a memcpy of the
// pixels, against that memcpy. What is left is the mirror's own work.
inline constexpr Goal kRepaintOwnShareGoal{
    1.15,
    "the mirror's repaint less what the system's BitBlt+DrawTextA took beyond the memcpy, in the same round,\n"
    "against a memcpy of the very bytes it copies",
    "the system's drawing is the platform's share, which no mode can change: what the mirror adds to the\n"
    "copy, finding its remote display and its target's name, may be at most 15% of it"};

inline constexpr Goal kVesselLineGoal{
    3.5, "reading one VESSEL line naming the last vessel, with 3,000 vessels against 1,000",
    "the name is looked up once, so three times the vessels may cost three times as much, 3.5 with room for\n"
    "caches; more means a lookup that grows faster than the list"};

// The scene goals, like the frame's, have the memory's own slowing in their
// baseline: 100,000 blocks' objects fall out of the caches where 10,000
// blocks' do not, and the same heap traffic on plain memory (as many pieces
// of the same size, taken, written, read and given back) slows down per block
// too, by 1.3 to 1.9 at teardown here. Against the smaller scene alone the
// goal would ask the host to beat the machine.
inline constexpr Goal kSceneScaleGoal{
    1.2,
    "per block, applying a scene of MFD blocks to a fresh host and capturing it again, against a tenth as many\n"
    "blocks plus what the same heap traffic took more per block on plain memory at the larger size",
    "each block is handled once, so past the memory's own slowing its cost per block stays flat: 20% for\n"
    "the host's maps and the mode's own data; more means work that grows faster than the scene"};

// Both frame goals share one limit: the 8x8 mirrors tell the host's own cost
// per mirror from that of the pixels.
inline constexpr double kMirrorFrameLimit = 1.2;

// The memory's own slowing is in the baseline: 1,000 mirrors' pixels (8 KiB
// each at 32x32) fall out of the caches, and the same writes and copies on
// 1,000 plain buffers slow down per buffer too, by 1.3 to 1.5 here. Against
// one mirror alone the goal would ask the module to beat the machine.
inline constexpr Goal kMirrorFrameGoal{
    kMirrorFrameLimit,
    "a frame's time per mirror with 1,000 mirrors of 32x32 against the frame with one plus what the same pixel\n"
    "traffic (memset, memset, memcpy) took more per buffer on 1,000 pairs of plain buffers than on one",
    "a frame visits each mirror once, so past the memory's own slowing its cost per mirror stays flat: 20%\n"
    "for the host's and the mode's own data per mirror falling out of the caches with the pixels"};

inline constexpr Goal kSmallMirrorFrameGoal{
    kMirrorFrameLimit, "the same with mirrors of 8x8, whose pixels for all 1,000 stay in the caches",
    "what is left is the host's own cost per mirror, which must stay as flat: the same 20%"};

inline constexpr Goal kTeardownScaleGoal{
    1.2,
    "per block, tearing down the host after that scene and its capture, against a tenth as many blocks plus\n"
    "what giving back the same heap pieces took more per block on plain memory at the larger size",
    "each block is freed once, so past the memory's own slowing its cost per block stays flat: 20%; more\n"
    "means a teardown that grows faster than the scene"};

inline constexpr Goal kOpeningsFrameGoal{
    1.05, "a frame with one mirror after the openings and closings of the mode against a fresh host's",
    "a closed mode must leave nothing that a frame still visits: the same cost, 5% for two hosts built apart"};

// A closed mode leaves nothing behind: the heap a host holds after the
// openings, against a fresh host's, is a count of bytes, not a timing.
inline constexpr Goal kOpeningsHeapGoal{
    512, "the bytes of heap a host with one mirror holds after the openings and closings, over a fresh host's",
    "a closed mode must leave nothing: a few hundred bytes for two hosts built apart, where a record of\n"
    "only one byte kept per opening would make ten thousand"};

inline constexpr Goal kNextVesselGoal{
    1.2, "a press of SH+ with the target near the end of a list of 100,000 vessels against near its start",
    "the usual press finds the target where it was, so it costs the same anywhere in the list: 20% for the\n"
    "vessels' data lying elsewhere; more means a press that looks through the list"};

inline constexpr Goal kScenarioFileGoal{
    10,
    "loading a simulator's scenario of 100,000 ships into a fresh host and saving it unchanged, against copying\n"
    "the file and counting its lines (cp and wc -l, in the process, the same file in the same rounds)",
    "both read the file and write it whole; between, the load takes each line apart once and the save puts\n"
    "it back: ten times the copy and the count, more means a line handled many times or kept many times"};

// Two goals that are counts, not timings: a miss is a fault, not noise.
inline constexpr Goal kMirrorAgeGoal{
    0,
    "the most frames in a row after which the mirror showed an older picture than its remote display, over a\n"
    "long run on the host's clock (presses, a pause, 10x and 100x)",
    "the mirror redraws in the frame its remote did: its picture is never older than the remote's"};

inline constexpr Goal kMirrorRepaintGoal{
    1.0, "the mirror's repaints against its remote display's over the same run",
    "the mirror redraws when its remote did, and its own timer runs in step with the remote's: no repaint\n"
    "beyond the remote's while nothing changes"};

}  // namespace proxabench
