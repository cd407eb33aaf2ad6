import { describe, expect, it } from 'vitest';
import { categoryStylePictures, diyPicture, platformLogos } from '.';

describe('pictures', () => {
  it('give six category styles, in template order', () => {
    expect(categoryStylePictures).toHaveLength(6);
    categoryStylePictures.forEach((url, i) => expect(url).toContain(`cate-${i + 1}`));
  });
});

describe('diyPicture', () => {
  it.each([
    { name: 'a footer icon', in: '/static/diy/foot-mer-home.png', want: /foot-mer-home\.svg$/ },
    { name: 'its active variant', in: '/static/diy/foot-mer-home-active.png', want: /foot-mer-home-active\.svg$/ },
    { name: 'order2 is not order', in: '/static/diy/foot-mer-order2.png', want: /foot-mer-order2\.svg$/ },
    { name: 'the ticket icon', in: '/static/diy/foot-mer-ticket-active.png', want: /foot-mer-ticket-active\.svg$/ },
    { name: 'the star icon under its stored name', in: '/static/diy/foot-mer-special-active.png', want: /foot-mer-star-active\.svg$/ },
    { name: 'the WeCom picture', in: '/static/diy/wecom.png', want: new RegExp(`^${platformLogos.wecom}$`) },
  ])('$name', ({ in: path, want }) => {
    expect(diyPicture(path)).toMatch(want);
  });

  it.each([
    { name: 'an unknown packaged name', in: '/static/diy/foot-mer-nothing.png' },
    { name: 'a server picture', in: 'https://cdn.example.com/static/diy/foot-mer-home.png' },
    { name: 'another local path', in: '/uploads/foot-mer-home.png' },
    { name: 'a name that climbs out', in: '/static/diy/../login/ai-bot.png' },
    { name: 'empty', in: '' },
  ])('leaves $name unchanged', ({ in: path }) => {
    expect(diyPicture(path)).toBe(path);
  });
});
