// Long-screenshot page of the "wx_capshoot" window (win=capshoot).
export { default } from './capshoot/CapShootPage';
