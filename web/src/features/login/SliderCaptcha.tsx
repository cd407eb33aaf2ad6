// The slider-captcha dialog: the user drags the puzzle piece into its slot; the
// point is sent encrypted under the challenge's key, and on a pass the caller
// receives the verification text 350 ms later. A failed check loads a new
// challenge 600 ms later. Offsets are CSS pixels of the shown picture; the
// server gets natural pixels (offset × scale).
import './login.css';
import { useCallback, useEffect, useRef, useState, type PointerEvent, type SyntheticEvent } from 'react';
import { AuthApi, type CaptchaChallenge } from '../../core/authApi';
import {
  captchaGeometry, captchaVerification, clampOffset, encryptCaptchaPoint, imageSource, pointText, type CaptchaGeometry,
} from './captcha';

export interface SliderCaptchaProps {
  open: boolean;
  onSuccess(verification: string): void;
  onClose(): void;
}

type CheckState = 'idle' | 'ok' | 'fail';

const TIPS: Record<CheckState, string> = { idle: '拖动滑块完成拼图', ok: '验证成功', fail: '验证失败，请重试' };
const HANDLES: Record<CheckState, string> = { idle: '→', ok: '✓', fail: '✕' };
const PASS_DELAY_MS = 350;
const RETRY_DELAY_MS = 600;

export function SliderCaptcha({ open, onSuccess, onClose }: SliderCaptchaProps) {
  const [challenge, setChallenge] = useState<CaptchaChallenge | null>(null);
  const [loading, setLoading] = useState(false);
  const [loadFailed, setLoadFailed] = useState(false);
  const [check, setCheck] = useState<CheckState>('idle');
  const [offset, setOffset] = useState(0);
  const [geometry, setGeometry] = useState<CaptchaGeometry | null>(null);
  const offsetRef = useRef(0);
  const drag = useRef<{ startX: number } | null>(null);
  const busy = useRef(false);
  // Each load and each open/close bumps the generation; late answers of an older one are dropped.
  const generation = useRef(0);
  const invalidate = () => {
    generation.current += 1;
  };
  const timers = useRef<number[]>([]);
  const onSuccessRef = useRef(onSuccess);
  onSuccessRef.current = onSuccess;

  const later = (fn: () => void, ms: number) => {
    timers.current.push(window.setTimeout(fn, ms));
  };
  const clearTimers = () => {
    timers.current.forEach((t) => window.clearTimeout(t));
    timers.current = [];
  };
  const moveTo = (x: number) => {
    offsetRef.current = x;
    setOffset(x);
  };

  const load = useCallback(async () => {
    const gen = ++generation.current;
    busy.current = false;
    drag.current = null;
    setChallenge(null);
    setGeometry(null);
    setLoadFailed(false);
    setCheck('idle');
    moveTo(0);
    setLoading(true);
    try {
      const c = await AuthApi.getCaptcha();
      if (gen === generation.current) setChallenge(c);
    } catch {
      if (gen === generation.current) setLoadFailed(true);
    } finally {
      if (gen === generation.current) setLoading(false);
    }
  }, []);

  useEffect(() => {
    if (open) void load();
    return () => {
      invalidate();
      clearTimers();
      setChallenge(null);
    };
  }, [open, load]);

  if (!open) return null;

  const onPictureLoad = (e: SyntheticEvent<HTMLImageElement>) => {
    const img = e.currentTarget;
    setGeometry(captchaGeometry(img.clientWidth, img.naturalWidth, img.naturalHeight));
  };
  const currentGeometry = () => geometry ?? captchaGeometry(0, 0, 0);

  const submit = async (at: number) => {
    if (!challenge) return;
    const gen = generation.current;
    busy.current = true;
    const point = pointText(at, currentGeometry());
    try {
      await AuthApi.checkCaptcha({
        token: challenge.token,
        pointJson: encryptCaptchaPoint(point, challenge.secretKey),
        captchaType: 'blockPuzzle',
      });
      if (gen !== generation.current) return;
      setCheck('ok');
      const verification = captchaVerification(challenge.token, point, challenge.secretKey);
      later(() => onSuccessRef.current(verification), PASS_DELAY_MS);
    } catch {
      if (gen !== generation.current) return;
      setCheck('fail');
      moveTo(0);
      later(() => void load(), RETRY_DELAY_MS);
    }
  };

  const onPointerDown = (e: PointerEvent<HTMLDivElement>) => {
    if (!challenge || loading || busy.current || check !== 'idle') return;
    drag.current = { startX: e.clientX };
    try {
      e.currentTarget.setPointerCapture(e.pointerId);
    } catch {
      /* capture is a convenience: moves over the track still arrive */
    }
  };
  const onPointerMove = (e: PointerEvent<HTMLDivElement>) => {
    if (!drag.current) return;
    moveTo(clampOffset(e.clientX - drag.current.startX, currentGeometry()));
  };
  const onPointerUp = () => {
    if (!drag.current) return;
    drag.current = null;
    void submit(offsetRef.current);
  };

  const g = currentGeometry();
  return (
    <div className="slider-captcha-mask" onClick={onClose}>
      <div className="slider-captcha" role="dialog" aria-label="安全验证" onClick={(e) => e.stopPropagation()}>
        <div className="slider-captcha-head">
          <span>安全验证</span>
          <button type="button" className="slider-captcha-close" aria-label="关闭" onClick={onClose}>
            ×
          </button>
        </div>
        <div className="slider-captcha-body">
          {loading && <div className="slider-captcha-placeholder">加载中…</div>}
          {!loading && loadFailed && (
            <div className="slider-captcha-placeholder slider-captcha-retry" onClick={() => void load()}>
              点击重试
            </div>
          )}
          {!loading && challenge && (
            <div className="slider-captcha-picture">
              <img className="slider-captcha-bg" alt="" src={imageSource(challenge.originalImageBase64)} onLoad={onPictureLoad} draggable={false} />
              {challenge.jigsawImageBase64 && (
                <img
                  className="slider-captcha-piece"
                  alt=""
                  src={imageSource(challenge.jigsawImageBase64)}
                  draggable={false}
                  style={{ left: offset, width: g.pieceWidth, height: geometry ? g.shownHeight : undefined }}
                />
              )}
            </div>
          )}
        </div>
        <div
          className={`slider-captcha-track slider-captcha-${check}`}
          onPointerDown={onPointerDown}
          onPointerMove={onPointerMove}
          onPointerUp={onPointerUp}
          onPointerCancel={onPointerUp}
        >
          <span className="slider-captcha-tip">{loadFailed ? '验证码加载失败，请重试' : TIPS[check]}</span>
          <div className="slider-captcha-handle" style={{ left: offset }}>
            {HANDLES[check]}
          </div>
        </div>
      </div>
    </div>
  );
}
