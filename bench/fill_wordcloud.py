#!/usr/bin/python3
"""Python's wordcloud on given words and canvas, for comparison with Verbolith's pictures.

fill_wordcloud.py WORDS.tsv WIDTH HEIGHT OUT.png [MASK.jpg]
WORDS.tsv holds "frequency<TAB>word" lines (verbolith-cli analyse). Every word is given to
wordcloud (max_words = their number); the mask is stretched to the canvas, white takes words.
Prints the seconds the layout and drawing took.
"""
import sys
import time

import numpy as np
from PIL import Image
from wordcloud import WordCloud

words_file, width, height, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
mask_file = sys.argv[5] if len(sys.argv) > 5 and sys.argv[5] else None
frequencies = {}
with open(words_file, encoding="utf-8") as f:
    for line in f:
        count, _, word = line.rstrip("\n").partition("\t")
        if word:
            frequencies[word] = frequencies.get(word, 0) + int(count)
mask = None
if mask_file:
    shape = np.asarray(Image.open(mask_file).convert("RGB").resize((width, height), Image.NEAREST))[:, :, 0] >= 186
    mask = np.where(shape, 0, 255).astype(np.uint8)  # wordcloud leaves white out
font = sys.argv[6] if len(sys.argv) > 6 else "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
start = time.perf_counter()
cloud = WordCloud(width=width, height=height, mask=mask, max_words=len(frequencies), background_color="white",
                  color_func=lambda *a, **k: "black", font_path=font, random_state=1, collocations=False)
cloud.generate_from_frequencies(frequencies)
cloud.to_file(out)
print("%.2f" % (time.perf_counter() - start))
