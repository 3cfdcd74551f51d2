#include "QuenixTunerAudioProcessor.h"

#include "StateXml.h"

#include "ui/QuenixTunerAudioProcessorEditor.h"

#include <cmath>

QuenixTunerAudioProcessor::QuenixTunerAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, juce::Identifier ("PARAMETERS"), createParameterLayout())
{
}

QuenixTunerAudioProcessor::~QuenixTunerAudioProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout QuenixTunerAudioProcessor::createParameterLayout()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> params;
    params.push_back (std::make_unique<juce::AudioParameterBool> ("mute", "Mute", false));
    params.push_back (std::make_unique<juce::AudioParameterFloat> ("tuning", "Tuning",
                                                                   juce::NormalisableRange<float> (370.0f, 520.0f, 1.0f, 1.0f, false),
                                                                   440.0f));
    return { params.begin(), params.end() };
}

const juce::String QuenixTunerAudioProcessor::getName() const { return "Mirl"; }

double QuenixTunerAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool QuenixTunerAudioProcessor::acceptsMidi() const { return false; }
bool QuenixTunerAudioProcessor::producesMidi() const { return false; }
bool QuenixTunerAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* QuenixTunerAudioProcessor::createEditor()
{
    return new QuenixTunerAudioProcessorEditor (*this);
}

bool QuenixTunerAudioProcessor::hasEditor() const { return true; }

int QuenixTunerAudioProcessor::getNumPrograms() { return 1; }
int QuenixTunerAudioProcessor::getCurrentProgram() { return 0; }
void QuenixTunerAudioProcessor::setCurrentProgram (int) {}
const juce::String QuenixTunerAudioProcessor::getProgramName (int) { return {}; }
void QuenixTunerAudioProcessor::changeProgramName (int, const juce::String&) {}

bool QuenixTunerAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
void QuenixTunerAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // setSize keeps the storage (and the contents) when the frame already has this shape.
    analysisFrame.setSize (1, analysisFrameSize);
    pitchDetector.sampleRate = (float) (int) sampleRate;
}

void QuenixTunerAudioProcessor::releaseResources() {}

void QuenixTunerAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    const auto numInputChannels = getTotalNumInputChannels();
    const auto numOutputChannels = getTotalNumOutputChannels();

    if (numInputChannels <= 0)
        return;

    for (auto channel = numInputChannels; channel < numOutputChannels; ++channel)
        buffer.clear (channel, 0, numSamples);

    // The only lock taken on this thread: the framework's active-editor lock.
    if (getActiveEditor() != nullptr)
    {
        const auto* input = buffer.getReadPointer (0);

        for (int i = 0; i < numSamples; ++i)
            pushNextSampleIntoFifo (input[i]);
    }

    const auto magnitude = buffer.getMagnitude (0, numSamples);
    isSilent.store (! (magnitude > 0.0001f), std::memory_order_release);

    if (*parameters.getRawParameterValue ("mute") != 0.0f)
        buffer.clear();
}

void QuenixTunerAudioProcessor::pushNextSampleIntoFifo (float sample) noexcept
{
    if (fifoIndex == fifoSize)
    {
        // A full FIFO is handed over only when the editor has finished with the last
        // frame; otherwise it is dropped and the audio thread never waits.
        if (! frameReady.load (std::memory_order_acquire))
        {
            auto* frame = analysisFrame.getWritePointer (0);

            for (int j = 0; j < analysisFrame.getNumSamples(); ++j)
                frame[j] = fifo[2 * j];

            frameReady.store (true, std::memory_order_release);
        }

        fifoIndex = 0;
    }

    fifo[fifoIndex++] = sample;
}

float QuenixTunerAudioProcessor::detectPitch()
{
    return pitchDetector.getPitch (analysisFrame.getReadPointer (0));
}

//==============================================================================
void QuenixTunerAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = parameters.copyState();
    std::unique_ptr<juce::XmlElement> xml (state.createXml());

    xml->setAttribute ("uiWidth", uiWidth);
    xml->setAttribute ("uiHeight", uiHeight);
    xml->setAttribute ("isDarkTheme", isDarkTheme ? 1 : 0);

    copyXmlToBinary (*xml, destData);
}

void QuenixTunerAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = readStateXml (data, sizeInBytes);

    if (xml == nullptr)
        return;

    // The window state is taken even from a foreign root: it is only read when an
    // editor opens.
    uiWidth = xml->hasAttribute ("uiWidth") ? readStateInt (xml->getStringAttribute ("uiWidth")) : 1400;
    uiHeight = xml->hasAttribute ("uiHeight") ? readStateInt (xml->getStringAttribute ("uiHeight")) : 840;
    isDarkTheme = xml->getBoolAttribute ("isDarkTheme", false);

    if (! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    auto newState = juce::ValueTree::fromXml (*xml);

    // Every value that names a parameter is replaced by the value the parameter takes from
    // it, so that later saves write the parameter's value. The framework would keep the
    // loaded text whenever it leaves the parameter as it is ("inf" for a "mute" that is on,
    // "432.4" for a "tuning" of 432), and would hand a value that is not a number straight
    // to the parameter, which would then hold it (a "tuning" between no notes, a "mute" that
    // mutes while it shows off). Such a value gives the parameter's current value instead:
    // the parameter keeps it, as when the state does not mention the parameter. Every child
    // is looked at, since the framework applies any child whose "id" names a parameter.
    for (auto child : newState)
    {
        auto* parameter = parameters.getParameter (child.getProperty ("id").toString());

        if (parameter == nullptr || ! child.hasProperty ("value"))
            continue;

        const auto loaded = (float) readStateNumber (child.getProperty ("value").toString());
        const auto taken = std::isnan (loaded) ? parameter->getValue() : parameter->convertTo0to1 (loaded);
        child.setProperty ("value", parameter->convertFrom0to1 (taken), nullptr);
    }

    // A parameter that the loaded state does not mention keeps its current value. The
    // framework would give the fresh child it adds its default instead, so the child is
    // added here, carrying the current value.
    for (auto* parameter : getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            if (newState.getChildWithProperty ("id", ranged->paramID).isValid())
                continue;

            juce::ValueTree child ("PARAM");
            child.setProperty ("id", ranged->paramID, nullptr);
            child.setProperty ("value", ranged->convertFrom0to1 (ranged->getValue()), nullptr);
            newState.appendChild (child, nullptr);
        }
    }

    parameters.replaceState (newState);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuenixTunerAudioProcessor();
}
