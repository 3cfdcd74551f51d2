#include "ui/TuneIndicator.h"

#include "ui/Theme.h"

#include <cmath>

void TuneIndicator::setFrequency (float frequency)
{
    // Also rejects NaN.
    if (! (frequency > 0.0f))
        return;

    const float semitones = 12.0f * std::log2 (frequency / referenceFrequency);

    // An infinite count has no nearest note, and converting it to int is undefined.
    if (! std::isfinite (semitones))
        return;

    const int nearest = (int) std::round (semitones);
    const float deviation = semitones - (float) nearest;

    // Index 5 ("A") belongs to the reference itself; the remainder is kept in 0..11 so that
    // counts below the reference name the right note too.
    noteName = noteNames[((nearest + 41) % 12 + 12) % 12];
    cents = (int) std::round (deviation * 100.0f);

    repaint();
}

TuneIndicator::Geometry TuneIndicator::computeGeometry (float width, float height, int centsShown, bool dark)
{
    struct Mark
    {
        float position; // centre x as a fraction of the width
        const char* label;
        juce::Colour colour;
        float height; // as a fraction of the scale height; the centre mark grows the needle instead
    };

    const std::array<Mark, 5> marks { {
        { 0.2f, "-.3", themeRed, 0.6f },
        { 0.35f, "-.15", themeYellow, 0.7f },
        { 0.5f, "0", themeGreen, 0.0f },
        { 0.65f, "+.15", themeYellow, 0.7f },
        { 0.8f, "+.3", themeRed, 0.6f },
    } };
    constexpr int centreMark = 2;

    const auto awayTone = dark ? themeLight : themeDarkGrey;
    const auto nearTone = dark ? themeOffWhite : themeNearBlack;
    const auto lineTone = dark ? themeLightGrey : themeNearBlack;
    const auto freeTone = dark ? themeLightGrey : themeDark;

    const float W = width;
    const float H = height;
    const float S = 0.7f * H; // the scale area at the top; the labels sit below it

    Geometry shapes;
    shapes.cornerSize = 0.07f * S;
    shapes.lineColour = lineTone;

    // -50 cents puts the needle's centre on the left edge, +50 on the right edge.
    float needleX = ((float) centsShown * 0.01f * 2.0f) * (0.5f * W) + 0.5f * W;
    float needleHeight = 0.5f * S;
    shapes.needleColour = freeTone;
    float sideBarX = needleX;
    float sideBarHeight = 0.0f;
    float leftEnd = 0.05f * W;
    float rightStart = 0.05f * W;

    shapes.centreBarColour = themeDark;
    shapes.centreBar = { 0.5f * W - 0.05f * S, 0.5f * S - 0.425f * S, 0.1f * S, 0.85f * S };

    shapes.labelFontHeight = 0.25f * S;

    for (size_t i = 0; i < marks.size(); ++i)
    {
        const auto& mark = marks[i];
        const float markX = mark.position * W;
        auto labelColour = awayTone;
        const float d = std::abs (needleX - markX);

        if (d <= 0.07f * W)
        {
            // The line opens a gap around the mark as the needle approaches it; at the edge
            // of the near zone the two pieces still overlap and read as one line.
            const float p = (1.0f - (d - 0.02f * W) / (0.05f * W)) * 0.03f * W;
            leftEnd = markX - p + 0.06f * S;
            rightStart = markX + p - 0.06f * S;

            if (d <= 0.03f * W)
            {
                shapes.needleColour = mark.colour;

                if ((int) i == centreMark)
                {
                    needleHeight = needleHeight + (1.0f - d / (0.03f * W)) * (0.85f * S - 0.4f * S);
                }
                else
                {
                    // The needle snaps onto the mark, while a bar at the edge of the snap zone
                    // on the needle's side shrinks away as it comes closer.
                    sideBarX = needleX > markX ? markX + 0.03f * W : markX - 0.03f * W;
                    sideBarHeight = (d / (0.03f * W)) * needleHeight;
                    needleX = markX;
                    needleHeight = (1.0f - d / (0.03f * W)) * (mark.height * S);
                }
            }

            labelColour = nearTone;
        }

        shapes.labels[i] = { mark.label,
                        { markX - 0.25f * S, H - 0.25f * S, 0.5f * S, 0.25f * S },
                        labelColour };
    }

    const float lineY = 0.5f * S - 0.03f * S;
    shapes.leftLine = { 0.05f * W, lineY, leftEnd - 0.05f * W, 0.06f * S };
    shapes.rightLine = { rightStart, lineY, 0.95f * W - rightStart, 0.06f * S };
    shapes.sideBar = { sideBarX - 0.055f * S, 0.5f * S - sideBarHeight / 2.0f, 0.11f * S, sideBarHeight };
    shapes.needle = { needleX - 0.06f * S, 0.5f * S - needleHeight / 2.0f, 0.12f * S, needleHeight };

    return shapes;
}

void TuneIndicator::paint (juce::Graphics& g)
{
    const auto geometry = computeGeometry ((float) getWidth(), (float) getHeight(), cents, isDark);

    g.setColour (geometry.centreBarColour);
    g.fillRoundedRectangle (geometry.centreBar, geometry.cornerSize);

    for (const auto& label : geometry.labels)
    {
        g.setColour (label.colour);
        g.setFont (geometry.labelFontHeight);

        // Centred on its box and drawn whole even where it is a little wider than the box:
        // with the default sans-serif face of most desktops "+.15" overflows by a pixel or
        // two, and Graphics::drawText would cut it to "+.1" or an ellipsis.
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (g.getCurrentFont(), label.text, 0.0f, 0.0f);
        glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), label.box.getX(), label.box.getY(),
                              label.box.getWidth(), label.box.getHeight(), juce::Justification::centred);
        glyphs.draw (g);
    }

    g.setColour (geometry.lineColour);
    g.fillRoundedRectangle (geometry.leftLine, geometry.cornerSize);
    g.fillRoundedRectangle (geometry.rightLine, geometry.cornerSize);
    g.fillRoundedRectangle (geometry.sideBar, geometry.cornerSize);

    // Last, on top of everything else.
    g.setColour (geometry.needleColour);
    g.fillRoundedRectangle (geometry.needle, geometry.cornerSize);
}

void TuneIndicator::resized()
{
    // Every position is computed from the current size when painting.
}
