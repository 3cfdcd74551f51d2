#include "McLeodPitchDetector.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined (__x86_64__) && (defined (__GNUC__) || defined (__clang__))
 #define MIRL_NSDF_HAS_AVX_PATH 1
#else
 #define MIRL_NSDF_HAS_AVX_PATH 0
#endif

namespace
{
/*  The NSDF's sums are defined to the float: for each lag t, acf and m are running
    single-precision totals over k = 0 .. N-1-t, in increasing k. Adding in another order
    would change the last bits, so the speed comes from running several lags side by side,
    one lag per vector lane: every lane still adds its own terms one k at a time, with
    exactly the operations of the plain loops (this file is compiled without contraction
    into fused multiply-add), and gives the same bits.

    A block of lags shares the loads of x[k] and x[k]^2; several vectors of lanes per block
    keep enough independent additions in flight to hide their latency. The lags of one
    block end at different k: each lane's totals are taken right after its own last term.
*/
#define MIRL_NSDF_INLINE inline __attribute__ ((always_inline))

using Floats4 = float __attribute__ ((vector_size (16)));

#if MIRL_NSDF_HAS_AVX_PATH
using Floats8 = float __attribute__ ((vector_size (32)));
using Floats16 = float __attribute__ ((vector_size (64)));
#endif

// Reads and writes go through memcpy: the lanes' addresses need no alignment.
template <typename Vec>
MIRL_NSDF_INLINE void loadLanes (Vec& lanes, const float* source) noexcept
{
    std::memcpy (&lanes, source, sizeof (Vec));
}

template <typename Vec>
MIRL_NSDF_INLINE void storeLanes (float* destination, const Vec& lanes) noexcept
{
    std::memcpy (destination, &lanes, sizeof (Vec));
}

// Adds term k of the lags t .. t+lanes-1 to their running totals, as the plain loops do:
// acf += x[k] * x[k+t], m += x[k]^2 + x[k+t]^2.
template <typename Vec>
MIRL_NSDF_INLINE void addTerm (Vec& acf, Vec& m, const float* x, const float* sq, int k, int t) noexcept
{
    Vec xt, st;
    loadLanes (xt, x + k + t);
    loadLanes (st, sq + k + t);

    acf = acf + x[k] * xt;
    m = m + (sq[k] + st);
}

template <typename Vec, int vectorsPerBlock>
MIRL_NSDF_INLINE void computeNsdfBlock (const float* x, const float* sq, float* nsdf, int n, int firstLag) noexcept
{
    constexpr int lanes = (int) (sizeof (Vec) / sizeof (float));
    constexpr int lagsPerBlock = lanes * vectorsPerBlock;

    Vec acf[(size_t) vectorsPerBlock];
    Vec m[(size_t) vectorsPerBlock];

    for (int v = 0; v < vectorsPerBlock; ++v)
    {
        acf[v] = Vec {};
        m[v] = Vec {};
    }

    // Terms that every lag of the block has; the last lag of the block ends with them.
    const auto allRunningUntil = std::max (0, n - (firstLag + lagsPerBlock - 1));

    for (int k = 0; k < allRunningUntil; ++k)
        for (int v = 0; v < vectorsPerBlock; ++v)
            addTerm (acf[v], m[v], x, sq, k, firstLag + v * lanes);

    float finalAcf[(size_t) lagsPerBlock];
    float finalM[(size_t) lagsPerBlock];

    for (int v = 0; v < vectorsPerBlock; ++v)
    {
        storeLanes (finalAcf + v * lanes, acf[v]);
        storeLanes (finalM + v * lanes, m[v]);
    }

    // The ragged end: lag t has its last term at k = n-1-t, so one lag of the block ends
    // at each k. Its totals are taken right after its last term; the lanes of lags that
    // have already ended keep adding (zeros from past the end), but nothing reads them.
    for (int k = allRunningUntil; k < n - firstLag; ++k)
    {
        const auto endingLane = n - 1 - k - firstLag;

        for (int v = 0; v <= endingLane / lanes; ++v)
            addTerm (acf[v], m[v], x, sq, k, firstLag + v * lanes);

        float laneAcf[(size_t) lanes];
        float laneM[(size_t) lanes];
        storeLanes (laneAcf, acf[endingLane / lanes]);
        storeLanes (laneM, m[endingLane / lanes]);
        finalAcf[endingLane] = laneAcf[endingLane % lanes];
        finalM[endingLane] = laneM[endingLane % lanes];
    }

    for (int v = 0; v < vectorsPerBlock; ++v)
    {
        Vec a, b;
        loadLanes (a, finalAcf + v * lanes);
        loadLanes (b, finalM + v * lanes);

        // No guard for m == 0: the NaN it gives is never a maximum and stops the skips.
        float values[(size_t) lanes];
        storeLanes (values, 2.0f * a / b);

        for (int lane = 0; lane < lanes; ++lane)
            if (firstLag + v * lanes + lane < n)
                nsdf[firstLag + v * lanes + lane] = values[lane];
    }
}

template <typename Vec, int vectorsPerBlock>
MIRL_NSDF_INLINE void computeNsdfInBlocks (const float* x, const float* sq, float* nsdf, int n) noexcept
{
    constexpr int lagsPerBlock = (int) (sizeof (Vec) / sizeof (float)) * vectorsPerBlock;

    for (int firstLag = 0; firstLag < n; firstLag += lagsPerBlock)
        computeNsdfBlock<Vec, vectorsPerBlock> (x, sq, nsdf, n, firstLag);
}

void computeNsdfBaseline (const float* x, const float* sq, float* nsdf, int n) noexcept
{
    computeNsdfInBlocks<Floats4, 4> (x, sq, nsdf, n);
}

#if MIRL_NSDF_HAS_AVX_PATH
// Only AVX itself: its FMA extension would fuse the products into the sums.
__attribute__ ((target ("avx"))) void computeNsdfAvx (const float* x, const float* sq, float* nsdf, int n) noexcept
{
    computeNsdfInBlocks<Floats8, 4> (x, sq, nsdf, n);
}

// AVX-512 brings fused multiply-add along too; this file is compiled without contraction,
// so the products and sums stay separate roundings as in the plain loops.
__attribute__ ((target ("avx512f"))) void computeNsdfAvx512 (const float* x, const float* sq, float* nsdf, int n) noexcept
{
    computeNsdfInBlocks<Floats16, 4> (x, sq, nsdf, n);
}
#endif
} // namespace

McLeodPitchDetector::McLeodPitchDetector()
    : frameAndSquares (2 * (size_t) (bufferSize + nsdfPadding), 0.0f)
{
    nsdfValues.insertMultiple (0, 0.0f, bufferSize);
}

float McLeodPitchDetector::getPitch (const float* samples)
{
    // Emptied without freeing, so a call allocates nothing once the lists have grown.
    peakLags.clearQuick();
    candidatePeriods.clearQuick();
    candidateClarities.clearQuick();

    computeNsdf (samples);
    pickPeaks();
    return choosePitch();
}

void McLeodPitchDetector::computeNsdf (const float* x)
{
    const auto n = bufferSize;
    auto* frame = frameAndSquares.data();
    auto* squares = frame + n + nsdfPadding;

    std::copy (x, x + n, frame);

    // x[k] * x[k] is rounded to a float before anything is added to it, so squaring each
    // sample once here gives the same terms as squaring it again for every lag.
    for (int k = 0; k < n; ++k)
        squares[k] = frame[k] * frame[k];

    auto* nsdf = nsdfValues.getRawDataPointer();

   #if MIRL_NSDF_HAS_AVX_PATH
    if (nsdfPath == NsdfPath::avx512)
    {
        computeNsdfAvx512 (frame, squares, nsdf, n);
        return;
    }

    if (nsdfPath == NsdfPath::avx)
    {
        computeNsdfAvx (frame, squares, nsdf, n);
        return;
    }
   #endif

    computeNsdfBaseline (frame, squares, nsdf, n);
}

McLeodPitchDetector::NsdfPath McLeodPitchDetector::fastestNsdfPath()
{
    if (canRun (NsdfPath::avx512))
        return NsdfPath::avx512;

    return canRun (NsdfPath::avx) ? NsdfPath::avx : NsdfPath::baseline;
}

bool McLeodPitchDetector::canRun (NsdfPath path)
{
    if (path == NsdfPath::baseline)
        return true;

   #if MIRL_NSDF_HAS_AVX_PATH
    // Also false where the OS does not save the wide registers.
    __builtin_cpu_init();
    return path == NsdfPath::avx512 ? __builtin_cpu_supports ("avx512f") != 0
                                    : __builtin_cpu_supports ("avx") != 0;
   #else
    return false;
   #endif
}

void McLeodPitchDetector::pickPeaks()
{
    const auto n = bufferSize;
    const auto* v = nsdfValues.getRawDataPointer();

    int pos = 0;

    // Skip the initial positive lobe, but give up a third of the way in so that a very
    // low or offset signal still has a lobe left to search.
    while (pos < (n - 1) / 3 && v[pos] > 0.0f)
        ++pos;

    while (pos < n - 1 && v[pos] <= 0.0f)
        ++pos;

    if (pos == 0)
        pos = 1;

    int curMax = 0;

    while (pos < n - 1)
    {
        if (v[pos] > v[pos - 1] && v[pos] >= v[pos + 1] && (curMax == 0 || v[pos] > v[curMax]))
            curMax = pos;

        ++pos;

        if (pos < n - 1 && v[pos] <= 0.0f)
        {
            if (curMax > 0)
            {
                peakLags.add (curMax);
                curMax = 0;
            }

            while (pos < n - 1 && v[pos] <= 0.0f)
                ++pos;
        }
    }

    if (curMax > 0)
        peakLags.add (curMax);
}

float McLeodPitchDetector::choosePitch()
{
    const auto* v = nsdfValues.getRawDataPointer();
    auto highest = std::numeric_limits<float>::lowest();

    for (auto lag : peakLags)
    {
        const auto y = v[lag];

        if (y > highest)
            highest = y;

        if (y > 0.5f)
        {
            const auto l = v[lag - 1];
            const auto r = v[lag + 1];
            const auto den = (r + l) - (y + y);

            if (den == 0.0f)
            {
                turningPointX = (float) lag;
                turningPointY = y;
            }
            else
            {
                const auto d = l - r;
                turningPointX = (float) lag + d / (2.0f * den);
                turningPointY = y - d * d / (8.0f * den);
            }

            candidateClarities.add (turningPointY);
            candidatePeriods.add (turningPointX);

            if (turningPointY > highest)
                highest = turningPointY;
        }
    }

    if (candidatePeriods.isEmpty())
        return -1.0f;

    const auto cutoff = (float) ((double) highest * 0.93);

    int chosen = 0;
    for (int i = 0; i < candidateClarities.size(); ++i)
    {
        if (candidateClarities.getUnchecked (i) >= cutoff)
        {
            chosen = i;
            break;
        }
    }

    const auto f = sampleRate / candidatePeriods.getUnchecked (chosen);
    return f > 40.0f ? f : -1.0f;
}
