/*
 * Encodes a whole signal in memory and only then writes the file, so an encoder failure leaves the
 * disk untouched. Samples pass in chunks through libvorbis, which turns them into blocks and
 * packets; libogg gathers the packets into pages, and their bytes pile up in one vector.
 */
#include "VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace Orchardine::Tools
{

bool WriteVorbis(const std::filesystem::path& path, const Signal& signal, std::string& error)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, Signal::SAMPLE_RATE, VORBIS_QUALITY) != 0)
    {
        // Nothing else is initialised yet, so the info struct is all there is to release.
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refuses its settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4f524348); // fixed: the same signal always gives the same bytes

    std::vector<unsigned char> out;
    ogg_page page;
    // Copies finished pages out at once, since a page only points into the stream's own memory.
    // Without flush, libogg holds data back until a page is full.
    auto collect = [&](bool flush)
    {
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
        {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    collect(true); // the audio starts on a page of its own

    const std::vector<float>& samples = signal.Samples();
    constexpr std::size_t CHUNK = 4096;
    for (std::size_t at = 0;; at += CHUNK)
    {
        // The inner min keeps the unsigned subtraction from wrapping past the end. 10000 samples
        // give counts of 4096, 4096, 1808 and 0.
        std::size_t count = std::min(CHUNK, samples.size() - std::min(at, samples.size()));
        if (count > 0)
        {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            std::copy(samples.begin() + std::ptrdiff_t(at), samples.begin() + std::ptrdiff_t(at + count),
                      buffer[0]);
        }
        vorbis_analysis_wrote(&dsp, int(count)); // 0 marks the end of the stream
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                collect(false);
            }
        }
        if (count == 0) break;
    }
    collect(true);

    // Release runs in reverse order of setup, as the block depends on the dsp state and that on
    // the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // A failed open also shows up here, because the stream stays in its failed state.
    if (!file.flush())
    {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace Orchardine::Tools
