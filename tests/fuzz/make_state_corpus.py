#!/usr/bin/env python3
"""Writes the state fuzzer's seed corpus: saved states as the tuner writes them, states of
other programs, odd attributes and values, and broken wrappings.

    python3 tests/fuzz/make_state_corpus.py [folder]   (default: tests/fuzz/corpus/state)

The files are committed; running this again gives the same files.
"""
import os
import struct
import sys

DECLARATION = '<?xml version="1.0" encoding="UTF-8"?> '


def wrap(xml, length=None, magic=b"VC2!", zero=True):
    """The framework's wrapping: magic, little-endian length, the text, a zero byte."""
    text = xml.encode("utf-8") if isinstance(xml, str) else xml
    if length is None:
        length = len(text)
    return magic + struct.pack("<I", length & 0xFFFFFFFF) + text + (b"\0" if zero else b"")


def state(root="PARAMETERS", attributes='uiWidth="1400" uiHeight="840" isDarkTheme="0"',
          mute="0.0", tuning="440.0", extra=""):
    params = ""
    if mute is not None:
        params += '<PARAM id="mute" value="%s"/>' % mute
    if tuning is not None:
        params += '<PARAM id="tuning" value="%s"/>' % tuning
    space = " " if attributes else ""
    return DECLARATION + "<%s%s%s>%s%s</%s>" % (root, space, attributes, params, extra, root)


def seeds():
    default = state()
    yield "default", wrap(default)  # the 183-byte blob of a new processor
    yield "saved_dark_muted", wrap(state(attributes='uiWidth="1000" uiHeight="400" isDarkTheme="1"',
                                         mute="1.0", tuning="432.0"))
    yield "saved_with_extra_root_attribute", wrap(state(attributes='host="x" uiWidth="900" uiHeight="360" isDarkTheme="0"'))

    # Roots: lower case, mixed case, another program's, bare.
    yield "root_lower_case", wrap(state(root="parameters", tuning="450.0"))
    yield "root_mixed_case", wrap(state(root="Parameters"))
    yield "root_foreign_width_only", wrap(DECLARATION + '<OTHER uiWidth="900"><PARAM id="tuning" value="500.0"/></OTHER>')
    yield "root_foreign_full", wrap(state(root="PLUGINSTATE", attributes='uiWidth="640" uiHeight="256" isDarkTheme="yes"', mute="1.0"))
    yield "root_no_declaration", wrap('<PARAMETERS uiWidth="1200"><PARAM id="mute" value="1"/></PARAMETERS>')
    yield "root_empty", wrap("<PARAMETERS/>")

    # Missing attributes and children.
    yield "missing_window_state", wrap(state(attributes=""))
    yield "missing_height_and_theme", wrap(state(attributes='uiWidth="700"'))
    yield "only_mute_child", wrap(DECLARATION + '<PARAMETERS><PARAM id="mute" value="1"/></PARAMETERS>')
    yield "only_tuning_child", wrap(DECLARATION + '<PARAMETERS><PARAM id="tuning" value="415"/></PARAMETERS>')
    yield "param_without_value", wrap(DECLARATION + '<PARAMETERS><PARAM id="tuning"/><PARAM id="mute"/></PARAMETERS>')
    yield "param_without_id", wrap(DECLARATION + '<PARAMETERS><PARAM value="500.0"/></PARAMETERS>')

    # Odd attributes.
    odd_attributes = {
        "attr_numbers_with_text": 'uiWidth=" 1234abc" uiHeight="-20" isDarkTheme=" Y"',
        "attr_words": 'uiWidth="wide" uiHeight="" isDarkTheme="no"',
        "attr_extreme_ints": 'uiWidth="-2147483648" uiHeight="99999999999999999999" isDarkTheme="true"',
        "attr_int_max": 'uiWidth="2147483647" uiHeight="2147483648" isDarkTheme="t"',
        "attr_fractions": 'uiWidth="1400.9" uiHeight="8.4e2" isDarkTheme="1.0"',
        "attr_entities": 'uiWidth="&#49;&#50;00" uiHeight="&amp;840" isDarkTheme="&#x79;es"',
        "attr_non_ascii": 'uiWidth="\u0661\u0662" uiHeight="840\u00a0" isDarkTheme="\u00ff"',
        "attr_duplicates": 'uiWidth="1" uiWidth="2" uiHeight="3" isDarkTheme="0" isDarkTheme="1"',
        "attr_case": 'UIWIDTH="900" uiheight="300" IsDarkTheme="1"',
    }
    for name, attributes in odd_attributes.items():
        yield name, wrap(state(attributes=attributes))

    # Odd parameter values.
    odd_values = {
        "value_nan": ("nan", "nan"),
        "value_upper_nan": ("NaN", "-NaN"),
        "value_inf": ("inf", "inf"),
        "value_minus_inf": ("-inf", "-inf"),
        "value_huge": ("1e30", "1e30"),
        "value_overflow": ("1e400", "-1e400"),
        "value_huge_exponent": ("1.0", "432.00000000000000001e30000000000001"),
        "value_negative": ("-5", "-5"),
        "value_tiny": ("1e-45", "1e-310"),
        "value_half": ("0.5", "470.5"),
        "value_words": ("on", "A440"),
        "value_empty": ("", ""),
        "value_spaces": (" 1 ", " 432 "),
        "value_long_zeros": ("1.000000", "432.0000000000000000000000000001"),
    }
    for name, (mute, tuning) in odd_values.items():
        yield name, wrap(state(mute=mute, tuning=tuning))

    yield "children_duplicated", wrap(state(extra='<PARAM id="tuning" value="380.0"/><PARAM id="mute" value="0.0"/>'))
    yield "children_unknown", wrap(state(extra='<PARAM id="gain" value="3.0"/><OTHER a="b"><PARAM id="tuning" value="400"/></OTHER>'))
    yield "children_text_and_comment", wrap(state(extra='hello<!-- note --><![CDATA[<PARAM id="mute" value="1"/>]]>'))
    yield "children_nested_deep", wrap(DECLARATION + "<PARAMETERS>" + "<a>" * 64 + "</a>" * 64 + "</PARAMETERS>")

    # Broken wrappings and text.
    text = default.encode("utf-8")
    yield "wrap_header_only", wrap(b"", length=0, zero=False)
    yield "wrap_any_eight_bytes", b"abcdefgh"
    yield "wrap_short", b"VC2!"
    yield "wrap_length_zero", wrap(default, length=0)
    yield "wrap_length_top_bit", wrap(default, length=0x80000000 | len(text))
    yield "wrap_length_beyond_bytes", wrap(default, length=len(text) + 5000)
    yield "wrap_length_beyond_cut_text", wrap(text[:120], length=len(text))
    yield "wrap_length_cuts_text", wrap(default, length=100)
    yield "wrap_length_cuts_after_root", wrap(default, length=len(text) - len("</PARAMETERS>"))
    yield "wrap_no_zero_byte", wrap(default, zero=False)
    yield "wrap_wrong_magic", wrap(default, magic=b"VC2?")
    yield "wrap_byte_order_mark", wrap(b"\xef\xbb\xbf" + text)
    yield "wrap_invalid_utf8", wrap(state(attributes='uiWidth="9\xff\xfe00"').encode("latin-1", "replace"))
    # Texts the framework's XML reader cannot take safely: overruns, endless loops, strings
    # that do not save back as they were read.
    yield "unsafe_overlong_utf8", wrap(DECLARATION.encode() + b'<PARAMETERS uiWidth="900"><P\xc0\xadAM id="x"/></PARAMETERS>')
    yield "unsafe_surrogate", wrap(DECLARATION.encode() + b'<PARAMETERS uiWidth="900" a="\xed\xa0\x80"/>')
    yield "unsafe_instruction_then_text", wrap(DECLARATION + '<PARAMETERS uiWidth="900"><?x?>text</PARAMETERS>')
    yield "unsafe_reference_left_open", wrap(DECLARATION + '<PARAMETERS uiWidth="900" a="&#x4')
    yield "unsafe_reference_to_no_character", wrap(state(extra='<PARAM id="x" value="&#1114112;&#xD800;&#0;"/>'))
    yield "unsafe_unknown_entity", wrap(state(extra='&<PARAM id="mute" value="1"/>;'))
    yield "unsafe_repeated_attribute", wrap(state(attributes='uiWidth="900" uiWidth="901"'))
    yield "text_not_well_formed", wrap(DECLARATION + '<PARAMETERS uiWidth="900"><PARAM')
    yield "text_mismatched_tags", wrap(DECLARATION + '<PARAMETERS uiWidth="900"></OTHER>')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "corpus", "state")
    os.makedirs(folder, exist_ok=True)
    for name, blob in seeds():
        with open(os.path.join(folder, name + ".bin"), "wb") as f:
            f.write(blob)
    print("wrote %d seeds to %s" % (sum(1 for _ in seeds()), folder))


if __name__ == "__main__":
    main()
